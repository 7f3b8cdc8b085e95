import QtQuick
import QtQuick.Shapes

// The deep blue backdrop of the demonstrations, lit from the upper left.
Item {
    id: background
    property real radius: 0
    GradientShape {
        anchors.fill: parent
        radius: background.radius
        startColor: Qt.rgba(0.11, 0.14, 0.41, 1)
        endColor: Qt.rgba(0.23, 0.14, 0.5, 1)
    }
    RoundedShape {
        anchors.fill: parent
        radius: background.radius
        fillGradient: RadialGradient {
            centerX: background.width * 0.2
            centerY: background.height * 0.2
            focalX: centerX
            focalY: centerY
            centerRadius: 200
            focalRadius: 0
            GradientStop { position: 0; color: Qt.rgba(0.31, 0.47, 1.0, 0.5) }
            GradientStop { position: 0.5; color: Qt.rgba(0.31, 0.47, 1.0, 0) }
            GradientStop { position: 1; color: Qt.rgba(0.31, 0.47, 1.0, 0) }
        }
    }
}
