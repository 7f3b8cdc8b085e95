import QtQuick
import QtQuick.Controls

// A switch whose track keeps a visible edge on a dark window too: the style draws it a
// shade off the window's colour (2.3:1 on a dark one, where a control needs 3:1).
Switch {
    id: control
    Rectangle {
        parent: control.indicator
        anchors.fill: parent
        radius: 2
        color: "transparent"
        border.color: Qt.rgba(control.palette.windowText.r, control.palette.windowText.g, control.palette.windowText.b, 0.6)
    }
}
