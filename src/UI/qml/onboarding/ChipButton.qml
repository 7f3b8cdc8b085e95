import QtQuick
import QtQuick.Controls

// Lines marked "qmllint disable deferred-property-id" name a part of a control's style
// by id, so it is built with the control, as it always was.

// A small capsule button.
AbstractButton {
    id: chip
    property real fontSize: 12
    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 8
    focusPolicy: Qt.StrongFocus
    // Return and Enter press it too, as Space does.
    Keys.onReturnPressed: chip.clicked()
    Keys.onEnterPressed: chip.clicked()
    background: Rectangle {
        radius: height / 2
        color: OnboardingStyle.alpha(OnboardingStyle.primary, chip.down ? 0.12 : 0.06)
        // The keyboard's focus: a 2 px ring in the accent colour.
        border.width: chip.visualFocus ? 2 : 0
        border.color: OnboardingStyle.accent
    }
    contentItem: Text { // qmllint disable deferred-property-id
        id: label
        text: chip.text
        font.pixelSize: chip.fontSize
        font.weight: Font.DemiBold
        color: OnboardingStyle.secondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
