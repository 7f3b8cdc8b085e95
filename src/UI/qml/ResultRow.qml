import QtQuick
import Lampstride
import QtQuick.Controls
import QtQuick.Layouts

// One row of the result list: a verse result, a book suggestion or a recent query.
Column {
    id: entry
    objectName: "resultRow"
    required property int index
    required property int kind
    required property string title
    required property string preview
    required property string hint
    required property bool matchedOtherWordForms
    required property bool startsOtherWordForms
    required property bool opensChapter

    // What the list hands every row: the colours, the panel's state and actions.
    required property Theme theme
    required property SearchPanelState panelState
    required property PanelViewModel panel
    readonly property bool isCursor: index === entry.panelState.selectedIndex
    readonly property bool isSelected: index >= entry.panelState.selectionFirst && index <= entry.panelState.selectionLast
    readonly property bool isVerse: kind === RowKind.Verse
    readonly property string shownPreview: previewText.text
    readonly property bool chevronShown: chevron.active

    signal clicked(int index, bool shift)
    signal doubleClicked(int index)

    width: ListView.view ? ListView.view.width : 0

    // For a screen reader: an item of the list, the reference and the verse in its name;
    // the cursor's row is the focused one, the chosen rows are selected.
    Accessible.role: Accessible.ListItem
    Accessible.name: entry.preview.length > 0 ? entry.title + ". " + entry.preview : entry.title
    Accessible.description: entry.hint
    Accessible.selectable: true
    Accessible.selected: entry.isSelected
    Accessible.focusable: true
    Accessible.focused: entry.isCursor
    onIsCursorChanged: if (isCursor) entry.panel.announceCursorRow(entry)

    // Between the words as typed and their other forms.
    Item {
        width: parent.width
        height: entry.startsOtherWordForms ? 13 : 0
        visible: entry.startsOtherWordForms
        Divider { y: 6; leftInset: 20; rightInset: 20; lineColor: entry.theme.divider }
    }

    Rectangle {
        width: parent.width
        height: content.implicitHeight + 12
        color: "transparent"

        // The selection, inset and rounded so that it stays inside the panel's rounded
        // corners where a row reaches the bottom (a full-width square stuck out of them).
        Rectangle {
            anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
            radius: 8
            color: entry.isSelected ? entry.theme.selection : "transparent"
        }

        RowLayout {
            id: content
            x: 20
            y: 6
            width: parent.width - 40
            spacing: 10

            Text {
                text: "▸"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: entry.theme.primary
                opacity: entry.isCursor ? 1 : 0
                Layout.alignment: Qt.AlignTop
            }

            Column {
                visible: entry.isVerse
                spacing: 2
                Layout.fillWidth: true
                Text {
                    text: entry.title
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: entry.theme.primary
                }
                Text {
                    id: previewText
                    width: parent.width
                    text: entry.isVerse ? entry.panel.highlighted(entry.preview, entry.panelState.rowsQuery, entry.matchedOtherWordForms, entry.theme.primary) : ""
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: entry.theme.secondary
                }
                Text {
                    visible: entry.hint.length > 0
                    text: entry.hint
                    font.pixelSize: 11
                    color: entry.theme.tertiary
                }
            }

            Text {
                visible: entry.kind === RowKind.Book
                text: entry.title
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: entry.theme.primary
                Layout.fillWidth: true
            }

            // Qt 6.4's qmllint takes this file's ids for unknown names inside a Component,
            // which shares them (6.5's "pragma ComponentBehavior: Bound" says so).
            // qmllint disable unqualified
            // (Made only for a recent query: the icon is a path to build.)
            Loader {
                active: entry.kind === RowKind.History
                visible: active
                Layout.fillWidth: true
                sourceComponent: Row {
                    spacing: 6
                    Icon { name: "clock"; size: 12; color: entry.theme.secondary; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: entry.title; font.pixelSize: 13; color: entry.theme.primary }
                }
            }

            // qmllint enable unqualified

            // Keeps the text clear of the chevron.
            Item { visible: entry.isVerse; implicitWidth: 12; implicitHeight: 1 }
        }

        // Only on the cursor's row: made when the cursor comes to it.
        Loader {
            id: chevron
            active: entry.isCursor && entry.isVerse && entry.opensChapter && !entry.panelState.isMultiSelection
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Icon {
                name: "chevron.right"
                size: 11
                lineWidth: 2
                color: entry.theme.secondary // qmllint disable unqualified
                HoverHandler { id: chevronHover }
                ToolTip.visible: chevronHover.hovered
                ToolTip.text: qsTr("→ або повторний клік — відкрити весь розділ")
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: (mouse) => entry.clicked(entry.index, mouse.modifiers & Qt.ShiftModifier)
            onDoubleClicked: entry.doubleClicked(entry.index)
        }
    }
}
