import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).

// Permission to type into other programs. On X11 it is there when the server offers
// synthetic input (XTest); the page shows it and waits for it otherwise. Where the
// desktop has no permission dialog to open (X11), the page says what the user can do
// instead of promising a list.
Item {
    id: page
    // The tour's state, handed in by the view.
    required property OnboardingModel onboarding
    readonly property bool canAsk: OnboardingKit.permissionCanBeAsked
    readonly property bool wayland: OnboardingKit.waylandSession
    readonly property real columnWidth: width - 120
    // KDE's dialog has a button to press (and a check box to remember); GNOME's, and the
    // portal's stock one elsewhere, a switch to turn on (and one to remember).
    readonly property bool kde: OnboardingKit.desktop === "KDE"
    // The pictured switch blinks every 1.3 s until the real permission is there.
    property bool demoToggleOn: false

    Timer {
        interval: 1300
        repeat: true
        running: !page.onboarding.permissionGranted
        onTriggered: page.demoToggleOn = !page.demoToggleOn
    }

    ColumnLayout {
        anchors.top: parent.top
        // The desktop's dialog pictured takes room: the page starts higher then, so that
        // its last line stays above the footer.
        anchors.topMargin: page.canAsk && page.wayland ? 24 : 46
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 120
        spacing: 0

        StepGlyph { systemName: "doc.on.clipboard"; Layout.alignment: Qt.AlignHCenter }
        StepTitle { text: qsTr("Дозвольте вставляти текст"); delay: 0.1; Layout.topMargin: 18; Layout.alignment: Qt.AlignHCenter }
        StepLead {
            text: page.canAsk && page.wayland
                ? qsTr("Щоб вставляти вірші в інші програми, Lampstride натискає за вас Ctrl+V — на Wayland на це потрібен дозвіл робочого столу. ")
                  + (page.kde ? qsTr("Натисніть «Поділитися» у вікні, що відкриється: ")
                              : qsTr("Увімкніть «Дозволити віддалену взаємодію» і натисніть «Поділитися» у вікні, що відкриється: "))
                  + (OnboardingKit.permissionRemembered ? qsTr("робочий стіл запам’ятає ваш вибір.")
                                                  : qsTr("цей робочий стіл не запам’ятовує вибору, тож спитає знову після кожного запуску Lampstride."))
                : page.canAsk
                ? qsTr("Щоб вставляти вірші в інші програми, Linux потрібен ваш дозвіл. Увімкніть Lampstride у списку, що відкриється.")
                : page.wayland
                ? qsTr("Щоб вставляти вірші в інші програми, Lampstride натискає за вас Ctrl+V — через віртуальну клавіатуру композитора.")
                : qsTr("Щоб вставляти вірші в інші програми, Lampstride натискає за вас Ctrl+V — для цього X-сервер має дозволяти синтетичне введення (XTEST).")
            delay: 0.2
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 520
        }

        // The desktop's own permission dialog in miniature, as this desktop draws the
        // RemoteDesktop portal's: KDE's with Share to press (and, where the desktop
        // remembers, the check box "Allow restoring on future sessions"), GNOME's with the
        // switch to turn on (and the check box "Remember This Selection"). Only where there is such a dialog; X11 and
        // the compositors with a virtual keyboard ask nothing, so nothing is drawn for them.
        Rise {
            delay: 0.3
            visible: page.canAsk && page.wayland
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            Item {
                objectName: "desktopDialogPicture"
                implicitWidth: 380
                implicitHeight: dialog.implicitHeight
                Accessible.ignored: true
                Shadow { target: card; radius: 10; shapeRadius: 12; color: Qt.rgba(0, 0, 0, 0.06) }
                Rectangle {
                    id: card
                    anchors.fill: parent
                    radius: 12
                    color: OnboardingStyle.controlBackground
                    border.width: 1
                    border.color: Qt.rgba(0, 0, 0, 0.1)
                    Column {
                        id: dialog
                        width: parent.width
                        padding: 12
                        spacing: 4
                        Text {
                            objectName: "desktopDialogTitle"
                            text: page.kde ? qsTr("Запит на віддалене керування") : qsTr("Віддалений робочий стіл")
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: OnboardingStyle.primary
                        }
                        Text {
                            visible: page.kde
                            text: qsTr("Lampstride просить дозволу керувати клавіатурою.")
                            font.pixelSize: 12
                            color: OnboardingStyle.primary
                        }
                        // Remembering is a check box on both, ticked as it comes.
                        CheckBox {
                            objectName: "desktopDialogCheckBox"
                            visible: OnboardingKit.permissionRemembered
                            text: page.kde ? qsTr("Дозволити відновлення в наступних сеансах") : qsTr("Запам’ятати цей вибір")
                            font.pixelSize: 12
                            checked: true
                            checkable: false
                            focusPolicy: Qt.NoFocus
                            hoverEnabled: false
                            padding: 0
                        }
                        // The same switch as everywhere else in the program; a picture,
                        // so it takes neither clicks nor the focus. It blinks: turn it on.
                        Item {
                            visible: !page.kde
                            width: dialog.width - 2 * dialog.padding
                            height: remoteSwitch.implicitHeight
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr("Дозволити віддалену взаємодію")
                                font.pixelSize: 13
                                color: OnboardingStyle.primary
                            }
                            Switch {
                                id: remoteSwitch
                                objectName: "desktopDialogSwitch"
                                anchors.right: parent.right
                                checked: page.onboarding.permissionGranted || page.demoToggleOn
                                checkable: false
                                focusPolicy: Qt.NoFocus
                                hoverEnabled: false
                            }
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.rightMargin: dialog.padding
                            spacing: 8
                            Repeater {
                                model: [qsTr("Скасувати"), qsTr("Поділитися")]
                                Rectangle {
                                    required property string modelData
                                    required property int index
                                    width: label.implicitWidth + 24
                                    height: 26
                                    radius: 6
                                    // On KDE the button is what to press: it blinks as GNOME's switch does.
                                    color: index === 1 ? OnboardingStyle.alpha(OnboardingStyle.accent, page.kde && page.demoToggleOn ? 0.45 : 0.2) // qmllint disable unqualified
                                                       : OnboardingStyle.alpha(OnboardingStyle.primary, 0.08)
                                    Text {
                                        id: label
                                        anchors.centerIn: parent
                                        text: parent.modelData
                                        font.pixelSize: 12
                                        font.weight: parent.index === 1 ? Font.DemiBold : Font.Normal
                                        color: OnboardingStyle.primary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Without XTest and nothing to open: what still works, and how to get the rest.
        Rise {
            delay: 0.3
            visible: !page.canAsk && !page.onboarding.permissionGranted
            Layout.topMargin: 22
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 520
            Text {
                objectName: "withoutPermission"
                width: 520
                text: page.wayland
                    ? qsTr("Цей композитор не дає віртуальної клавіатури, тож вибраний вірш лишається в буфері обміну — вставте його самі (Ctrl+V).")
                    : qsTr("Поки XTEST вимкнено, вибраний вірш лишається в буфері обміну — вставте його самі (Ctrl+V). ")
                      + qsTr("Щоб Lampstride вставляв сам, увімкніть XTEST у налаштуваннях X-сервера і почніть сеанс заново.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: OnboardingStyle.secondary
            }
        }

        Rise {
            delay: 0.4
            Layout.topMargin: 18
            Layout.alignment: Qt.AlignHCenter
            // The pill and the button never grow past the page's column: the pill's
            // text wraps instead.
            Row {
                objectName: "permissionRow"
                spacing: 12
                StatusPill {
                    maximumWidth: page.columnWidth - (openSettings.visible ? openSettings.width + 12 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                }
                OnboardingButton {
                    id: openSettings
                    objectName: "openSystemSettingsButton"
                    enabled: page.canAsk
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "primary"
                    text: page.wayland ? qsTr("Дати дозвіл") : qsTr("Відкрити системні параметри")
                    onClicked: page.onboarding.requestPermission()
                    // Leaves by shrinking and fading once the permission arrives; with
                    // nothing to open it is not offered at all.
                    visible: page.canAsk && opacity > 0.01
                    opacity: page.onboarding.permissionGranted ? 0 : 1
                    scale: page.onboarding.permissionGranted ? 0.9 : 1
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Behavior on scale { NumberAnimation { duration: 200 } }
                }
            }
        }

        Rise {
            delay: 0.5
            Layout.topMargin: page.canAsk && page.wayland ? 6 : 12
            Layout.alignment: Qt.AlignHCenter
            Text {
                objectName: "offlineNote"
                text: qsTr("Lampstride працює повністю офлайн і нічого не надсилає.")
                font.pixelSize: 12
                color: OnboardingStyle.tertiary
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    component StatusPill: Rectangle {
        id: pill
        property real maximumWidth: 600
        readonly property bool granted: page.onboarding.permissionGranted // qmllint disable unqualified
        readonly property bool waiting: page.onboarding.permissionRequested && !granted // qmllint disable unqualified
        implicitWidth: pillRow.implicitWidth + 32
        implicitHeight: pillRow.implicitHeight + 18
        radius: height / 2
        color: granted ? OnboardingStyle.alpha(OnboardingStyle.green, 0.13) : OnboardingStyle.alpha(OnboardingStyle.primary, 0.05)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 10
            Rectangle {
                id: indicator
                width: 22
                height: 22
                radius: 11
                anchors.verticalCenter: parent.verticalCenter
                color: pill.granted ? OnboardingStyle.green : pill.waiting ? OnboardingStyle.orange : OnboardingStyle.alpha(OnboardingStyle.primary, 0.2)
                Icon {
                    anchors.centerIn: parent
                    name: "checkmark"
                    size: 14
                    lineWidth: 2.6
                    color: "white"
                    opacity: pill.granted ? 1 : 0
                    scale: pill.granted ? 1 : 0.05
                    Behavior on scale { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.4; dampingFraction: 0.6 } }
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
                // While waiting for the grant the dot breathes.
                SequentialAnimation on scale {
                    running: pill.waiting
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.78; duration: 550; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 1.0; duration: 550; easing.type: Easing.InOutQuad }
                    onRunningChanged: if (!running) indicator.scale = 1
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, pill.maximumWidth - 32 - indicator.width - pillRow.spacing)
                wrapMode: Text.Wrap
                text: pill.granted ? qsTr("Дозвіл надано — можна вставляти")
                    : !page.canAsk ? qsTr("XTEST вимкнено — вставляти за вас Lampstride не може") // qmllint disable unqualified
                    : pill.waiting ? (page.wayland ? qsTr("Чекаємо… дозвольте у вікні робочого столу") : qsTr("Чекаємо… увімкніть Lampstride у списку"))
                    : qsTr("Дозвіл ще не надано")
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: pill.granted ? OnboardingStyle.success : OnboardingStyle.primary
            }
        }
    }
}
