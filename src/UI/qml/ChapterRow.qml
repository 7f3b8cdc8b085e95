import QtQuick
import Lampstride
import QtQuick.Layouts

// One verse of the open chapter.
Rectangle {
    id: row
    required property int index
    required property int number
    required property string text

    // What the chapter's list hands every row: the colours, the panel's state and actions.
    required property Theme theme
    required property SearchPanelState panelState
    required property PanelViewModel panel
    property bool emphasise
    property bool otherForms
    readonly property bool isCursor: index === row.panelState.contextCursor
    readonly property bool isSelected: index >= row.panelState.contextFirst && index <= row.panelState.contextLast

    signal clicked(int index, bool shift)
    signal doubleClicked(int index)

    width: ListView.view ? ListView.view.width : 0

    // For a screen reader: the verse by its number, selected while in the chosen stretch.
    Accessible.role: Accessible.ListItem
    Accessible.name: row.number + ". " + row.text
    Accessible.selectable: true
    Accessible.selected: row.isSelected
    Accessible.focusable: true
    Accessible.focused: row.isCursor
    onIsCursorChanged: if (isCursor) row.panel.announceCursorRow(row)
    height: content.implicitHeight + 10
    color: "transparent"

    // The selection, inset and rounded so that it stays inside the panel's rounded
    // corners where a row reaches the bottom (a full-width square stuck out of them).
    Rectangle {
        anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
        radius: 8
        color: row.isSelected ? row.theme.selection : "transparent"
    }

    RowLayout {
        id: content
        x: 20
        y: 5
        width: parent.width - 40
        spacing: 10

        Text {
            text: "▸"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: row.theme.primary
            opacity: row.isCursor ? 1 : 0
            Layout.alignment: Qt.AlignTop
        }
        Text {
            text: row.number
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: row.theme.secondary
            horizontalAlignment: Text.AlignRight
            Layout.minimumWidth: 20
            Layout.alignment: Qt.AlignTop
        }
        Text {
            text: row.emphasise ? row.panel.highlighted(row.text, row.panelState.rowsQuery, row.otherForms, row.theme.primary) : row.text
            textFormat: row.emphasise ? Text.StyledText : Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: row.theme.primary
            Layout.fillWidth: true
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: (mouse) => row.clicked(row.index, mouse.modifiers & Qt.ShiftModifier)
        onDoubleClicked: row.doubleClicked(row.index)
    }
}
