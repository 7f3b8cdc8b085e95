import QtQuick
import Lampstride
import QtQuick.Controls

// Lines marked "qmllint disable deferred-property-id" name a part of a control's style
// by id, so it is built with the control, as it always was.

// The tour's buttons: primary (accent, may glow), secondary (tinted), plain (text).
AbstractButton {
    id: button
    property string kind: "primary"
    property bool large: false
    property bool glowing: false
    // 0 small glow … 1 large glow; breathes while a primary button glows.
    property real pulse

    readonly property bool isPrimary: kind === "primary"
    readonly property real sidePadding: large ? 26 : kind === "plain" ? 10 : 18

    implicitWidth: label.implicitWidth + 2 * sidePadding
    implicitHeight: large ? 40 : 32
    focusPolicy: Qt.StrongFocus
    // Return and Enter press it too, as Space does (where the tour's own Return does not
    // take them first).
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    scale: down ? 0.97 : 1

    SequentialAnimation on pulse {
        running: button.isPrimary && button.glowing && !OnboardingKit.reduceMotion
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 800; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: 800; easing.type: Easing.InOutQuad }
    }
    onGlowingChanged: pulse = 0

    background: Item { // qmllint disable deferred-property-id
        // The glow breathes between a small and a large shadow, each painted once: the
        // breath fades one into the other instead of blurring anew every frame.
        Shadow {
            target: fill
            visible: button.isPrimary
            opacity: 1 - button.pulse
            radius: 6
            offsetY: 3
            shapeRadius: fill.radius
            color: OnboardingStyle.alpha(OnboardingStyle.accent, 0.3)
        }
        Shadow {
            target: fill
            visible: button.isPrimary && button.pulse > 0
            opacity: button.pulse
            radius: 12
            offsetY: 3
            shapeRadius: fill.radius
            color: OnboardingStyle.alpha(OnboardingStyle.accent, 0.7)
        }
        Rectangle {
            id: fill
            anchors.fill: parent
            radius: button.large ? 11 : 9
            color: button.isPrimary ? (button.down ? Qt.darker(OnboardingStyle.accentFill, 1.12) : OnboardingStyle.accentFill)
                 : button.kind === "secondary" ? OnboardingStyle.alpha(OnboardingStyle.primary, button.down ? 0.12 : 0.07)
                 : "transparent"
            // The keyboard's focus: 2 px, in the text colour on the accent-filled button
            // (accent on accent would not show), in the accent colour elsewhere.
            border.width: button.visualFocus ? 2 : 0
            border.color: button.isPrimary ? OnboardingStyle.primary : OnboardingStyle.accent
        }
    }
    contentItem: Text { // qmllint disable deferred-property-id
        id: label
        text: button.text
        font.pixelSize: button.large ? 15 : 14
        font.weight: button.kind === "plain" ? Font.Medium : Font.DemiBold
        color: button.isPrimary ? "white" : button.kind === "secondary" ? OnboardingStyle.primary : OnboardingStyle.secondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
