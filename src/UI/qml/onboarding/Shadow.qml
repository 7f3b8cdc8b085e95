import QtQuick

// A soft shadow under a rounded shape: put it just before the shape, same parent.
// Painted once per size by Canvas's own blur (no shader), so it looks the same with
// the software renderer and with OpenGL.
Canvas {
    id: shadow
    property Item target
    property real radius: 8
    property real offsetY: 0
    property real shapeRadius: 0
    property color color: "black"

    // room for the blur on every side
    readonly property real margin: Math.ceil(radius * 1.5) + 2
    readonly property real shapeWidth: target ? target.width : 0
    readonly property real shapeHeight: target ? target.height : 0

    x: (target ? target.x : 0) - margin
    y: (target ? target.y : 0) + offsetY - margin
    width: shapeWidth + 2 * margin
    height: shapeHeight + 2 * margin
    scale: target ? target.scale : 1
    opacity: target ? target.opacity : 1

    onShapeWidthChanged: requestPaint()
    onShapeHeightChanged: requestPaint()
    onColorChanged: requestPaint()
    onRadiusChanged: requestPaint()
    onShapeRadiusChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (shapeWidth <= 0 || shapeHeight <= 0)
            return
        // The shape itself is drawn off the canvas; only its shadow is thrown back in.
        const away = width + shadow.margin
        const r = Math.min(shapeRadius, shapeWidth / 2, shapeHeight / 2)
        ctx.shadowColor = shadow.color
        ctx.shadowBlur = shadow.radius
        ctx.shadowOffsetX = away
        ctx.fillStyle = "black"
        ctx.beginPath()
        ctx.roundedRect(margin - away, margin, shapeWidth, shapeHeight, r, r)
        ctx.fill()
    }
}
