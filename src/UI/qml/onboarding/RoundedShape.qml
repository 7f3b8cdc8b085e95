import QtQuick
import QtQuick.Shapes

// A rounded rectangle (or a circle, when the radius is half the side) filled with
// any of Qt Quick Shapes' gradients. Drawn as a path, so it looks the same with
// the software renderer and with OpenGL.
Shape {
    id: shape
    property real radius: 0
    property alias fillGradient: path.fillGradient

    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))
    // Multisampled under OpenGL. The software renderer antialiases paths itself, and
    // a layer under it at a device pixel ratio above 1 draws nothing at all.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.samples: 4

    ShapePath {
        id: path
        strokeColor: "transparent"
        strokeWidth: 0
        PathSvg {
            path: {
                const w = shape.width, h = shape.height, r = shape.r
                return `M ${r} 0 H ${w - r} A ${r} ${r} 0 0 1 ${w} ${r} V ${h - r}`
                     + ` A ${r} ${r} 0 0 1 ${w - r} ${h} H ${r} A ${r} ${r} 0 0 1 0 ${h - r}`
                     + ` V ${r} A ${r} ${r} 0 0 1 ${r} 0 Z`
            }
        }
    }
}
