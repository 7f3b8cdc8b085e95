import QtQuick
import QtQuick.Shapes

// A rounded rectangle (or circle) filled with a gradient from its top-leading to
// its bottom-trailing corner (or straight across).
RoundedShape {
    id: shape
    property color startColor
    property color endColor
    property bool diagonal: true

    fillGradient: LinearGradient {
        x1: 0; y1: 0
        x2: shape.width; y2: shape.diagonal ? shape.height : 0
        GradientStop { position: 0; color: shape.startColor }
        GradientStop { position: 1; color: shape.endColor }
    }
}
