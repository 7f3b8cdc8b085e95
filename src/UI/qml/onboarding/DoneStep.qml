import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lampstride

// Lines marked "qmllint disable deferred-property-id" name a part of a control's style
// by id, so it is built with the control, as it always was.

// The summary, with the login-item choice that the final button applies.
Item {
    id: page
    // The tour's state, handed in by the view.
    required property OnboardingModel onboarding

    ColumnLayout {
        anchors.top: parent.top
        anchors.topMargin: 46
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 120
        spacing: 0

        DoneBadge { Layout.alignment: Qt.AlignHCenter }
        StepTitle { text: qsTr("Усе готово!"); delay: 0.3; Layout.topMargin: 18; Layout.alignment: Qt.AlignHCenter }
        StepLead {
            objectName: "whereItLives"
            // Without a tray host there is no icon to point at: the shortcut and the
            // command that opens Settings are the ways in.
            text: OnboardingKit.trayAvailable
                ? qsTr("Lampstride живе в системному лотку (іконка книги) — там пошук, налаштування і цей вступ.")
                : qsTr("Lampstride працює у фоні: пошук відкриває гаряча клавіша, а налаштування — команда lampstride --settings.")
            delay: 0.4
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 520
        }

        Rise {
            delay: 0.5
            Layout.topMargin: 22
            Layout.alignment: Qt.AlignHCenter
            Item {
                implicitWidth: 460
                implicitHeight: rows.implicitHeight
                Shadow { target: card; radius: 8; offsetY: 4; shapeRadius: 12; color: Qt.rgba(0, 0, 0, 0.05) }
                Rectangle {
                    id: card
                    anchors.fill: parent
                    radius: 12
                    color: OnboardingStyle.controlBackground
                    border.width: 0.5
                    border.color: Qt.rgba(0, 0, 0, 0.1)
                }
                Column {
                    id: rows
                    width: parent.width

                    SummaryRow {
                        label: qsTr("Гаряча клавіша")
                        Row {
                            spacing: 3
                            visible: page.onboarding.keycaps.length > 0
                            Repeater { model: page.onboarding.keycaps; Keycap { required property string modelData; label: modelData } }
                        }
                        Text {
                            visible: page.onboarding.keycaps.length === 0
                            text: qsTr("не задано")
                            font.pixelSize: 14
                            color: OnboardingStyle.red
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: OnboardingStyle.alpha(OnboardingStyle.primary, 0.1) }
                    SummaryRow {
                        label: qsTr("Запускати при вході в систему")
                        detail: qsTr("Щоб пошук завжди був під рукою")
                        Switch {
                            objectName: "launchAtLoginSwitch"
                            checked: page.onboarding.launchAtLogin
                            onToggled: page.onboarding.launchAtLogin = checked
                            Accessible.name: qsTr("Запускати при вході в систему")
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: OnboardingStyle.alpha(OnboardingStyle.primary, 0.1) }
                    SummaryRow {
                        label: qsTr("Дозвіл на вставку")
                        Row {
                            spacing: 4
                            visible: page.onboarding.permissionGranted
                            Icon { name: "checkmark"; size: 13; lineWidth: 2.4; color: OnboardingStyle.success; anchors.verticalCenter: parent.verticalCenter }
                            Text { objectName: "grantedWord"; text: qsTr("надано"); font.pixelSize: 13; color: OnboardingStyle.success }
                        }
                        AbstractButton {
                            id: grantNow
                            text: qsTr("надати зараз")
                            visible: !page.onboarding.permissionGranted
                            focusPolicy: Qt.StrongFocus
                            implicitWidth: grantText.implicitWidth
                            implicitHeight: grantText.implicitHeight
                            onClicked: page.onboarding.go(1)
                            contentItem: Text { // qmllint disable deferred-property-id
                                id: grantText
                                text: grantNow.text
                                font.pixelSize: 13
                                font.underline: grantNow.hovered || grantNow.visualFocus
                                color: OnboardingStyle.accentText
                            }
                            background: null
                        }
                    }
                }
            }
        }
    }

    // A label (with an optional second line) at the leading side, a value at the trailing side.
    component SummaryRow: Item {
        id: row
        property string label
        property string detail
        default property alias value: valueBox.data
        width: parent ? parent.width : 0
        implicitHeight: Math.max(labels.implicitHeight, valueBox.childrenRect.height) + 22
        Column {
            id: labels
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text { text: row.label; font.pixelSize: 14; color: OnboardingStyle.primary }
            Text { visible: row.detail.length > 0; text: row.detail; font.pixelSize: 12; color: OnboardingStyle.tertiary }
        }
        Row {
            id: valueBox
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
