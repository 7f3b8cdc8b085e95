import QtQuick
import Lampstride

// Moves the panel's window when dragged; a press that moves less than 2 points is a
// tap. The drag is measured from the press, so no distance is lost to that threshold.
MouseArea {
    id: area
    // The panel's window actions (the drag goes through them).
    required property PanelViewModel panel
    signal tapped()

    preventStealing: true
    property point pressedAt
    property bool dragging: false

    onPressed: (mouse) => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        dragging = false
        area.panel.beginDrag()
    }
    onPositionChanged: (mouse) => {
        if (!dragging && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= 2)
            dragging = true
        if (dragging)
            area.panel.dragTo()
    }
    onReleased: {
        area.panel.endDrag()
        if (!dragging)
            tapped()
        dragging = false
    }
}
