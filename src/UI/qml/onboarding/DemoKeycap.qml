import QtQuick
import Lampstride

// The key a demonstration presses, in the box's corner.
Keycap {
    id: keycap
    property bool pressed: false
    scale: 1.35
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.rightMargin: 22
    anchors.bottomMargin: 22
    transform: Translate { y: keycap.pressed ? 3 : 0; Behavior on y { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.25; dampingFraction: 0.5 } } }
}
