import QtQuick
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).

// A result's chapter opened with →, three verses selected with Shift+↓, inserted.
DemoView {
    id: view
    kind: TipDemo.Chapter

    // Each of the three pictures slides and fades in and out.
    component Slide: Item {
        id: slide
        property bool shown: false
        property real dx: 0
        property real dy: 0
        property real presence: shown ? 1 : 0
        Behavior on presence { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.4; dampingFraction: 0.85 } }
        opacity: Math.max(0, Math.min(1, presence))
        visible: opacity > 0.01
        transform: Translate { x: slide.dx * (1 - slide.presence); y: slide.dy * (1 - slide.presence) }
    }

    Slide {
        shown: !view.demo.inChapter && !view.demo.inserted
        dx: -16
        x: 16; y: 16; width: parent.width - 32
        MiniPanel { width: parent.width; query: "пастир"; rows: view.demo.results; selected: 0; count: view.demo.resultCount }  // data, not text: the demo's query
    }

    Slide {
        shown: view.demo.inChapter && !view.demo.inserted
        dx: 16
        x: 16; y: 16; width: parent.width - 32
        MiniFrame {
            id: chapter
            width: parent.width
            Item {
                width: parent.width
                height: 26
                Row {
                    x: 12
                    spacing: 5
                    anchors.verticalCenter: parent.verticalCenter
                    Icon { name: "chevron.left"; size: 8; lineWidth: 3; color: chapter.ink; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: qsTr("Псалми 23"); font.pixelSize: 11; font.bold: true; color: chapter.ink }
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("← назад")
                    font.pixelSize: 9
                    color: chapter.inkTertiary
                }
            }
            Rectangle { width: parent.width; height: 1; color: Qt.rgba(0, 0, 0, 0.1) }
            Column {
                width: parent.width
                topPadding: 3
                bottomPadding: 3
                Repeater {
                    model: view.demo.chapterVerses
                    Rectangle {
                        id: verse
                        required property string modelData
                        required property int index
                        readonly property bool inSelection: index >= Math.min(view.demo.anchor, view.demo.cursor) // qmllint disable unqualified
                                                           && index <= Math.max(view.demo.anchor, view.demo.cursor)
                        width: parent.width
                        height: verseRow.implicitHeight + 6
                        color: OnboardingStyle.alpha(OnboardingStyle.accent, inSelection ? 0.15 : 0)
                        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
                        Row {
                            id: verseRow
                            x: 10
                            width: parent.width - 20
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 5
                            Text { text: "▸"; font.pixelSize: 9; font.bold: true; opacity: verse.index === view.demo.cursor ? 1 : 0; color: chapter.ink } // qmllint disable unqualified
                            Text { text: verse.index + 1; font.pixelSize: 9; font.bold: true; color: chapter.inkSecondary } // qmllint disable unqualified
                            Text {
                                width: parent.width - 30
                                text: verse.modelData
                                font.pixelSize: 10
                                wrapMode: Text.Wrap
                                color: chapter.ink // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }

    Slide {
        shown: view.demo.inserted
        dy: 8
        x: 16; y: 16; width: parent.width - 32
        DemoDocument {
            width: parent.width
            lines: view.demo.insertedLines
        }
    }

    DemoKeycap { visible: !view.demo.inserted; label: view.demo.badge; pressed: view.demo.pressed }
}
