import QtQuick

// Moves the panel's window when dragged; a press that moves less than 2 points is a
// tap. The drag is measured from the press, so no distance is lost to that threshold.
MouseArea {
    signal tapped()

    preventStealing: true
    property point pressedAt
    property bool dragging: false

    onPressed: (mouse) => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        dragging = false
        panel.beginDrag()
    }
    onPositionChanged: (mouse) => {
        if (!dragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= 2)
            dragging = true
        if (dragging)
            panel.dragTo()
    }
    onReleased: {
        panel.endDrag()
        if (!dragging)
            tapped()
        dragging = false
    }
}
