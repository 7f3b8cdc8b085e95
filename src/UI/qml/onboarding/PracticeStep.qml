import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).
// Lines marked "qmllint disable deferred-property-id" name a part of a control's style
// by id, so it is built with the control, as it always was.

// One real search and insertion, into a note inside the tour.
Item {
    id: page
    // The tour's state, handed in by the view.
    required property OnboardingModel onboarding
    property bool caretVisible: true
    readonly property var examples: ["Ів 3:16", "Пс 23:1", "Рим 8:28", "не бійся"]  // data, not text: queries to type

    Timer { interval: 530; repeat: true; running: true; onTriggered: page.caretVisible = !page.caretVisible }

    function bold(text) { return "<b><font color=\"" + OnboardingStyle.primary + "\">" + text + "</font></b>" }
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\n/g, "<br>")
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.topMargin: 52
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 120
        spacing: 0

        StepTitle { text: qsTr("Спробуйте самі"); Layout.alignment: Qt.AlignHCenter }
        Rise {
            delay: 0.1
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 540
            Text {
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 15
                color: OnboardingStyle.secondary
                text: qsTr("Натисніть %1, введіть %2 і натисніть %3 — вірш з’явиться в нотатці нижче.")
                    .arg(page.bold(page.onboarding.shortcutText.length ? page.onboarding.shortcutText : qsTr("гарячу клавішу")))
                    .arg(page.bold("Ів 3:16")).arg(page.bold("Enter"))  // data, not text: the query
            }
        }

        // The note that receives the verse.
        Rise {
            delay: 0.2
            Layout.topMargin: 18
            Layout.alignment: Qt.AlignHCenter
            Item {
                implicitWidth: 560
                implicitHeight: 150
                Shadow {
                    target: note
                    radius: 10
                    offsetY: 6
                    shapeRadius: 12
                    color: page.onboarding.practiced ? OnboardingStyle.alpha(OnboardingStyle.green, 0.08) : Qt.rgba(0, 0, 0, 0.08)
                }
                Rectangle {
                    id: note
                    objectName: "practiceNote"
                    anchors.fill: parent
                    radius: 12
                    color: OnboardingStyle.textBackground
                    border.width: page.onboarding.practiced ? 2 : 0.5
                    border.color: page.onboarding.practiced ? OnboardingStyle.alpha(OnboardingStyle.green, 0.6) : Qt.rgba(0, 0, 0, 0.12)
                    Behavior on border.width { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.4; dampingFraction: 0.8 } }
                    clip: true
                    Column {
                        x: 20
                        y: 16
                        width: parent.width - 40
                        spacing: 6
                        Text {
                            text: qsTr("Мої нотатки")
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: OnboardingStyle.tertiary
                        }
                        // Whole lines only: the note shows four, and a longer verse
                        // scrolls so that its revealed end is always in sight.
                        Flickable {
                            id: noteScroll
                            objectName: "noteScroll"
                            width: parent.width
                            height: 4 * noteText.lineHeight
                            clip: true
                            interactive: false
                            contentWidth: width
                            contentHeight: noteText.height
                            // (The text's last line is shorter than the line height.)
                            readonly property int lines: Math.ceil(contentHeight / noteText.lineHeight)
                            contentY: Math.max(0, lines - 4) * noteText.lineHeight
                        Text {
                            id: noteText
                            objectName: "noteText"
                            width: parent.width
                            textFormat: Text.RichText
                            wrapMode: Text.Wrap
                            font.family: OnboardingStyle.serif
                            font.pixelSize: 16
                            lineHeightMode: Text.FixedHeight
                            lineHeight: 24
                            color: OnboardingStyle.palette.text
                            text: {
                                const revealed = page.onboarding.revealedText
                                let html = qsTr("Мій улюблений вірш: ")
                                if (page.onboarding.practiceRevealed >= 1)
                                    html += "<span style=\"background-color: #fff0a6\">" + page.escaped(revealed) + "</span>"
                                if (!page.onboarding.practiced)
                                    html += "<font color=\"" + OnboardingStyle.accent + "\">" + (page.caretVisible ? "|" : "&nbsp;") + "</font>"
                                return html
                            }
                        }
                        }
                    }
                }
            }
        }

        Rise {
            delay: 0.3
            Layout.topMargin: 14
            Layout.alignment: Qt.AlignHCenter
            Row {
                spacing: 6
                Text { text: qsTr("Спробуйте:"); font.pixelSize: 13; color: OnboardingStyle.tertiary; anchors.verticalCenter: parent.verticalCenter }
                Repeater {
                    model: page.examples
                    ChipButton {
                        required property string modelData
                        objectName: "example " + modelData
                        text: modelData
                        fontSize: 13
                        onClicked: page.onboarding.openSearch(modelData) // qmllint disable unqualified
                    }
                }
            }
        }

        // After the insertion the praise, before it a way to open the panel by hand.
        Item {
            Layout.topMargin: 14
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 540
            implicitHeight: Math.max(praise.implicitHeight, manual.implicitHeight)
            Text {
                id: praise
                width: parent.width
                visible: page.onboarding.practiced
                text: qsTr("Чудово! Так само це працює в текстовому редакторі, нотатках, месенджері чи презентації.")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: OnboardingStyle.success
                opacity: page.onboarding.practiced ? 1 : 0
                transform: Translate { y: page.onboarding.practiced ? 0 : 8; Behavior on y { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.4; dampingFraction: 0.8 } } }
                Behavior on opacity { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.4; dampingFraction: 0.8 } }
            }
            Rise {
                id: manual
                delay: 0.35
                visible: !page.onboarding.practiced
                anchors.horizontalCenter: parent.horizontalCenter
                AbstractButton {
                    id: link
                    objectName: "openManually"
                    text: qsTr("Гаряча клавіша не спрацьовує? Відкрити пошук вручну")
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: linkText.implicitWidth
                    implicitHeight: linkText.implicitHeight
                    onClicked: page.onboarding.openSearchEmpty()
                    contentItem: Text { // qmllint disable deferred-property-id
                        id: linkText
                        text: link.text
                        font.pixelSize: 13
                        font.underline: link.hovered || link.visualFocus
                        color: OnboardingStyle.accentText
                    }
                    background: null
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
}
