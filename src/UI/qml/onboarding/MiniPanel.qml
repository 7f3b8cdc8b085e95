import QtQuick
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).

// The search panel in miniature, always in light colours: the search row and, below
// it, result or history rows.
MiniFrame {
    id: panel
    property string query
    property bool showDigit: false
    property var rows: []
    property int selected: 0
    property int count: -1            // −1: no number
    property var selection: null      // {from, to}, or null: only `selected`
    property bool caretOn: true

    // Rows are kept by identity: only new rows play their entrance.
    ListModel { id: rowModel }
    onRowsChanged: {
        const ids = rows.map(r => r.id)
        let same = ids.length === rowModel.count
        for (let i = 0; same && i < ids.length; ++i)
            same = rowModel.get(i).rowId === ids[i]
        if (same)
            return
        rowModel.clear()
        for (const r of rows)
            rowModel.append({ rowId: r.id, kind: r.kind, reference: r.reference, preview: r.preview })
    }
    Component.onCompleted: rowsChanged()

    function highlighted(i) {
        return selection ? i >= selection.from && i <= selection.to : i === selected
    }

    Timer { interval: 530; repeat: true; running: true; onTriggered: panel.caretOn = !panel.caretOn }

    Item {
        width: parent.width
        height: 34
        Row {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Item {
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                Icon { anchors.centerIn: parent; name: "book.closed"; size: 14; lineWidth: 1.7; color: panel.inkSecondary }
                Text {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -1.5
                    text: "1"
                    font.pixelSize: 7
                    font.weight: Font.Black
                    color: panel.inkSecondary
                    opacity: panel.showDigit ? 1 : 0
                    scale: panel.showDigit ? 1 : 0.3
                    Behavior on opacity { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.35; dampingFraction: 0.5 } }
                    Behavior on scale { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.35; dampingFraction: 0.5 } }
                }
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text { visible: panel.query.length > 0; text: panel.query; font.pixelSize: 14; color: panel.ink }
                Rectangle {
                    width: 1.5
                    height: 15
                    color: OnboardingStyle.accent
                    opacity: panel.caretOn ? 1 : 0
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    visible: panel.query.length === 0
                    text: qsTr("Введіть посилання чи слово…")
                    font.pixelSize: 14
                    color: panel.inkTertiary
                }
            }
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: panel.count >= 0
            text: panel.count
            font.pixelSize: 12
            color: panel.inkTertiary
        }
    }

    Rectangle { visible: panel.rows.length > 0; width: parent.width; height: 1; color: Qt.rgba(0, 0, 0, 0.1) }

    Column {
        visible: panel.rows.length > 0
        width: parent.width
        topPadding: 3
        bottomPadding: 3
        Repeater {
            model: rowModel
            Rectangle {
                id: row
                required property int index
                required property string kind
                required property string reference
                required property string preview
                readonly property bool isCursor: index === panel.selected // qmllint disable unqualified
                readonly property bool isHistory: kind === "history"
                width: parent.width
                height: rowContent.implicitHeight + 8
                color: panel.highlighted(index) ? OnboardingStyle.alpha(OnboardingStyle.accent, 0.15) : "transparent" // qmllint disable unqualified
                // Rows arrive fading in from a little lower.
                property real arrived: 0
                opacity: Math.max(0, Math.min(1, arrived))
                transform: Translate { y: 6 * (1 - row.arrived) }
                Behavior on arrived { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.35; dampingFraction: 0.8 } }
                Component.onCompleted: arrived = 1

                Row {
                    id: rowContent
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Icon {
                        visible: row.isHistory
                        name: "clock"
                        size: 10
                        lineWidth: 2.2
                        color: panel.inkTertiary // qmllint disable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: reference
                        text: row.reference
                        font.pixelSize: 11
                        font.bold: !row.isHistory
                        color: panel.ink // qmllint disable unqualified
                    }
                    Text {
                        visible: !row.isHistory
                        width: rowContent.width - reference.implicitWidth - 6 - (chevron.visible ? 14 : 0)
                        text: row.preview
                        textFormat: Text.StyledText
                        font.pixelSize: 11
                        color: panel.inkSecondary // qmllint disable unqualified
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Icon {
                    id: chevron
                    visible: !row.isHistory && row.isCursor
                             && (!panel.selection || panel.selection.from === panel.selection.to) // qmllint disable unqualified
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.right"
                    size: 8
                    lineWidth: 3
                    color: panel.inkSecondary // qmllint disable unqualified
                }
            }
        }
    }
}
