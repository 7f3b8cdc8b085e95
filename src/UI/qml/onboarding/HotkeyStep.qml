import QtQuick
import QtQuick.Layouts
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).

// The global shortcut: pressing it here is counted (the panel stays closed), and it
// can be changed right here.
Item {
    id: page
    // The tour's state, handed in by the view.
    required property OnboardingModel onboarding

    ColumnLayout {
        anchors.top: parent.top
        anchors.topMargin: 52
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 100
        spacing: 0

        StepTitle { text: qsTr("Відкривайте пошук однією комбінацією"); Layout.alignment: Qt.AlignHCenter }
        StepLead {
            text: qsTr("Панель пошуку з’являється поверх будь-якої програми — там, де ви зараз пишете.")
            delay: 0.1
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 520
        }

        // The keys of the shortcut, rebuilt (and popping in again) when it changes.
        Item {
            Layout.topMargin: 20
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: keyLoader.item ? (keyLoader.item as Item).implicitWidth : 0
            implicitHeight: 90
            Loader {
                id: keyLoader
                anchors.centerIn: parent
                property var keys: page.onboarding.keycaps
                onKeysChanged: { sourceComponent = null; sourceComponent = keys.length ? keyRow : notSet }
                Component.onCompleted: sourceComponent = keys.length ? keyRow : notSet
            }
        }
        Component {
            id: keyRow
            Row {
                spacing: 12
                Repeater {
                    model: page.onboarding.keycaps // qmllint disable unqualified
                    BigKeycap {
                        required property string modelData
                        required property int index
                        label: modelData
                        pressCount: page.onboarding.hotkeyPressCount // qmllint disable unqualified
                        appearDelay: 0.07 * index
                    }
                }
            }
        }
        Component {
            id: notSet
            Item {
                implicitWidth: 180
                implicitHeight: 80
                Canvas {
                    anchors.fill: parent
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.strokeStyle = OnboardingStyle.quaternary
                        ctx.lineWidth = 2
                        ctx.setLineDash([3, 2.5])   // in line widths: 6 on, 5 off
                        ctx.beginPath()
                        ctx.roundedRect(1, 1, width - 2, height - 2, 16, 16)
                        ctx.stroke()
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTr("Не задано")
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: OnboardingStyle.tertiary
                }
            }
        }

        // Whether the shortcut was tried here.
        Item {
            Layout.topMargin: 14
            Layout.alignment: Qt.AlignHCenter
            implicitHeight: 24
            implicitWidth: Math.max(verified.implicitWidth, hint.implicitWidth)
            Row {
                id: verified
                objectName: "hotkeyVerified"
                anchors.centerIn: parent
                spacing: 6
                visible: page.onboarding.hotkeyVerified
                scale: page.onboarding.hotkeyVerified ? 1 : 0.9
                opacity: page.onboarding.hotkeyVerified ? 1 : 0
                Behavior on scale { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.35; dampingFraction: 0.6 } }
                Behavior on opacity { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.35; dampingFraction: 0.6 } }
                Item {
                    id: badgeIcon
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle { anchors.fill: parent; radius: 9; color: OnboardingStyle.green }
                    Icon { anchors.centerIn: parent; name: "checkmark"; size: 12; lineWidth: 2.6; color: "white" }
                    // A bounce at every press.
                    property int presses: page.onboarding.hotkeyPressCount
                    onPressesChanged: bounce.restart()
                    SequentialAnimation {
                        id: bounce
                        NumberAnimation { target: badgeIcon; property: "scale"; to: 1.35; duration: 120; easing.type: Easing.OutQuad }
                        Spring { target: badgeIcon; property: "scale"; to: 1; response: 0.3; dampingFraction: 0.5 }
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Працює! Саме так відкривається пошук.")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: OnboardingStyle.success
                }
            }
            Text {
                id: hint
                anchors.centerIn: parent
                visible: !page.onboarding.hotkeyVerified
                text: page.onboarding.keycaps.length === 0 ? qsTr("Задайте комбінацію нижче")
                    : page.onboarding.isDefaultShortcut ? qsTr("Натисніть зараз, щоб перевірити")
                    : qsTr("Натисніть нову комбінацію, щоб перевірити")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: OnboardingStyle.secondary
            }
        }

        Rise {
            delay: 0.25
            Layout.topMargin: 18
            Layout.alignment: Qt.AlignHCenter
            Row {
                spacing: 12
                Rectangle { width: (420 - 24 - orWord.implicitWidth) / 2; height: 1; color: OnboardingStyle.quaternary; anchors.verticalCenter: parent.verticalCenter }
                Text { id: orWord; text: qsTr("АБО"); font.pixelSize: 11; font.weight: Font.DemiBold; font.letterSpacing: 1; color: OnboardingStyle.tertiary }
                Rectangle { width: (420 - 24 - orWord.implicitWidth) / 2; height: 1; color: OnboardingStyle.quaternary; anchors.verticalCenter: parent.verticalCenter }
            }
        }

        Rise {
            delay: 0.3
            Layout.topMargin: 14
            Layout.alignment: Qt.AlignHCenter
            Row {
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Уже зайнято іншою програмою? Задайте свою:")
                    font.pixelSize: 14
                    color: OnboardingStyle.secondary
                }
                ShortcutRecorderControl { recorder: OnboardingKit.recorder; anchors.verticalCenter: parent.verticalCenter }
            }
        }

        // The recorder's problem; else, when another program holds the configured
        // combination, which one works instead (or that none does).
        Text {
            objectName: "shortcutProblem"
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 560
            Layout.minimumHeight: 18
            text: page.onboarding.shortcutProblem.length ? page.onboarding.shortcutProblem
                : page.onboarding.shortcutRefusal.length ? page.onboarding.shortcutRefusal : " "
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: page.onboarding.shortcutProblem.length ? OnboardingStyle.red : OnboardingStyle.orange
        }

        Rise {
            delay: 0.35
            Layout.topMargin: 2
            Layout.alignment: Qt.AlignHCenter
            Row {
                spacing: 6
                visible: page.onboarding.offeredTitles.length > 0 || page.onboarding.restoreDefaultOffered
                Text { text: qsTr("Рідко зайняті:"); font.pixelSize: 12; color: OnboardingStyle.tertiary; anchors.verticalCenter: parent.verticalCenter }
                Repeater {
                    model: page.onboarding.offeredTitles
                    ChipButton {
                        required property string modelData
                        required property int index
                        text: modelData
                        onClicked: page.onboarding.useOffered(index) // qmllint disable unqualified
                    }
                }
                ChipButton {
                    visible: page.onboarding.restoreDefaultOffered
                    text: page.onboarding.restoreDefaultTitle
                    onClicked: page.onboarding.restoreDefaultShortcut()
                }
            }
        }

        // On Wayland the desktop binds the shortcut; where it lets the program do that
        // for the user, only on a yes.
        Row {
            objectName: "desktopBindingOffer"
            visible: page.onboarding.desktopBindingOfferedBy.length > 0
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Щоб комбінація працювала, її має знати %1:").arg(page.onboarding.desktopBindingOfferedBy)
                font.pixelSize: 13
                color: OnboardingStyle.secondary
            }
            ChipButton {
                objectName: "bindInDesktop"
                text: qsTr("Призначити в %1").arg(page.onboarding.desktopBindingOfferedBy)
                onClicked: page.onboarding.bindInDesktop()
            }
        }
    }
}
