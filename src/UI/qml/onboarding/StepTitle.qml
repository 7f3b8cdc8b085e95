import QtQuick

// A page's heading.
Rise {
    property alias text: label.text
    Text {
        id: label
        Accessible.role: Accessible.Heading
        Accessible.name: text
        font.pixelSize: 26
        font.bold: true
        font.letterSpacing: -0.4
        color: OnboardingStyle.primary
        horizontalAlignment: Text.AlignHCenter
    }
}
