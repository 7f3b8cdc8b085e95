import QtQuick
import Lampstride
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window

// The floating search panel: the search row (format button, query field, count) and
// below it the result list, the recent queries, a message or the chapter view.
Item {
    id: root
    // What the window hands in: the panel's state, the insertion preferences, the
    // window's own actions, and whether the desktop composites (a translucent panel).
    required property SearchPanelState panelState
    required property InsertionPreferences preferences
    required property PanelViewModel panel
    required property bool translucent

    // What a screen reader says the query found: the notice, the message, the count, or the chapter.
    readonly property string spokenStatus: root.panelState.notice.length > 0 ? root.panelState.notice
        : root.panelState.hasContext ? qsTr("%1, ↑↓ — вірші, ← — назад").arg(root.panelState.contextTitle)
        : root.panelState.message.length > 0 ? root.panelState.message
        : root.panelState.resultCount !== undefined && root.panelState.resultCount !== null ? qsTr("Знайдено віршів: %1").arg(root.panelState.resultCount)
        : root.panelState.isShowingHistory ? qsTr("Останні пошуки")
        : root.panelState.query.length === 0 ? qsTr("Введіть біблійне посилання чи слово") : ""

    // Read by the window: Right Arrow opens a chapter only from the end of the query.
    readonly property bool caretAtEnd: field.selectedText.length === 0 && field.cursorPosition === field.length
    // The window's shape: the panel, and the format menu while it is open (the menu
    // hangs below a short panel, so the window grows to hold it).
    readonly property int panelHeight: Math.round(panelBackground.height)
    readonly property rect menuRect: formatMenu.visible
        ? Qt.rect(formatMenu.x, formatMenu.y, formatMenu.width, formatMenu.height) : Qt.rect(0, 0, 0, 0)

    // Called by the window for Escape: the open menu closes first.
    function closeMenu() {
        if (!formatMenu.visible)
            return false
        formatMenu.close()
        return true
    }

    readonly property Theme theme: Theme {}
    readonly property string section: root.panelState.hasContext ? "chapter"
        : root.panelState.isShowingHistory ? "list"
        : root.panelState.outcomeKind === SearchPanelState.Message ? "message"
        : root.panelState.outcomeKind === SearchPanelState.Idle ? ""
        : root.panelState.rows.count > 0 ? "list" : ""

    width: root.panel.panelWidth
    implicitHeight: Math.max(panelBackground.height, formatMenu.visible ? formatMenu.y + formatMenu.height + 4 : 0)

    // The field takes the keyboard whenever the panel becomes the active window.
    Connections {
        target: root.Window.window
        function onActiveChanged() {
            if (root.Window.window.active)
                field.forceActiveFocus()
        }
    }

    Rectangle {
        id: panelBackground
        width: parent.width
        height: searchRow.height + noticeStrip.height + (root.section === "" ? 0 : 1 + sectionLoader.height)
        radius: root.panel.cornerRadius
        color: root.translucent ? Qt.rgba(root.theme.background.r, root.theme.background.g, root.theme.background.b, root.theme.panelOpacity)
                           : root.theme.background
        border.color: Qt.rgba(0, 0, 0, 0.14)
        border.width: 1
        clip: true

    // The background moves the panel too: wherever no control, row or field is.
    PanelDragArea {
        objectName: "backgroundDrag"
        panel: root.panel
        anchors.fill: parent
        onTapped: field.forceActiveFocus()
    }

    Column {
        width: parent.width

        Item {
            id: searchRow
            width: parent.width
            height: Math.max(field.implicitHeight, 28) + 32

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 16
                anchors.bottomMargin: 16
                spacing: 12

                // The format button: a click opens the menu, a drag moves the panel.
                Item {
                    id: bookIcon
                    objectName: "bookIcon"
                    implicitWidth: 22
                    implicitHeight: 22
                    Icon {
                        anchors.centerIn: parent
                        name: "book.closed"
                        size: 22
                        color: root.theme.secondary
                    }
                    Text {
                        objectName: "badge"
                        visible: root.preferences.includeVerseNumbers
                        text: "1"
                        font.pixelSize: 10
                        font.weight: Font.Black
                        color: root.theme.secondary
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: 0.5 + 1
                        anchors.verticalCenterOffset: -2
                    }
                    PanelDragArea {
                        panel: root.panel
                        anchors.fill: parent
                        anchors.margins: -4
                        onTapped: formatMenu.visible ? formatMenu.close() : formatMenu.open()
                    }
                }

                TextField {
                    id: field
                    objectName: "queryField"
                    Layout.fillWidth: true
                    text: root.panelState.query
                    color: root.theme.primary
                    font.pixelSize: 22
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 0
                    bottomPadding: 0
                    selectByMouse: true
                    focus: true
                    onTextEdited: root.panelState.query = text
                    // For a screen reader: what the field is, and (as its description,
                    // spoken when it changes) what the query found.
                    Accessible.name: qsTr("Пошук віршів")
                    Accessible.description: root.spokenStatus

                    // The hint in the empty field. Drawn here rather than as the field's
                    // placeholder text, which the field would also make its description
                    // for a screen reader, in place of what the query found.
                    Text {
                        objectName: "queryHint"
                        anchors.fill: parent
                        visible: field.text.length === 0 && field.preeditText.length === 0
                        text: qsTr("Введіть біблійне посилання чи слово…")
                        color: root.theme.tertiary
                        font: field.font
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }

                    // The panel's keys (arrows, Return, Escape, Ctrl+C, "=") never reach
                    // the field: the controller takes them first, in the window.
                }

                Text {
                    id: count
                    objectName: "count"
                    visible: !root.panelState.hasContext && root.panelState.resultCount !== undefined && root.panelState.resultCount !== null
                    text: visible ? root.panelState.resultCount : ""
                    font.pixelSize: 15
                    color: root.theme.tertiary
                    HoverHandler { id: countHover }
                    ToolTip.visible: countHover.hovered
                    ToolTip.text: qsTr("Знайдено віршів")
                    Accessible.name: qsTr("Знайдено віршів: %1").arg(text)
                }
            }
        }

        // What the panel just did or could not do; the rows below stay as they were.
        Item {
            id: noticeStrip
            width: parent.width
            visible: root.panelState.notice.length > 0
            height: visible ? noticeText.implicitHeight + 12 : 0
            Text {
                id: noticeText
                objectName: "notice"
                x: 20
                width: parent.width - 40
                text: root.panelState.notice
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                // (an empty alert would stand in the tree beside the message's)
                Accessible.ignored: !noticeStrip.visible
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.theme.primary
            }
        }

        Divider {
            objectName: "sectionDivider"
            visible: root.section !== ""
            lineColor: root.theme.divider
        }

        Loader {
            id: sectionLoader
            width: parent.width
            height: item ? (item as Item).implicitHeight : 0
            visible: root.section !== ""
            sourceComponent: root.section === "chapter" ? chapterView
                : root.section === "list" ? resultsList
                : root.section === "message" ? messageRow
                : null
        }
    }

    }

    // Qt 6.4's qmllint takes the ids of this file for unknown names inside a Component
    // or a delegate, which share them (6.5's "pragma ComponentBehavior: Bound" says so).
    // qmllint disable unqualified
    Component {
        id: messageRow
        Item {
            implicitHeight: message.implicitHeight + 24
            Text {
                id: message
                objectName: "message"
                x: 20
                y: 12
                width: parent.width - 40
                text: root.panelState.message
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: root.theme.secondary
            }
        }
    }

    Component {
        id: resultsList
        ListView {
            id: list
            objectName: "resultsList"
            Accessible.role: Accessible.List
            Accessible.name: root.panelState.isShowingHistory ? qsTr("Останні пошуки") : qsTr("Знайдені вірші")
            implicitHeight: Math.min(contentHeight + topMargin + bottomMargin, 320)
            topMargin: 6
            bottomMargin: 6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.panelState.rows
            // A new answer's rows take over the delegates of the last one's instead of
            // building their own: a keystroke's frame is mostly the rows it draws.
            reuseItems: true
            cacheBuffer: 0
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            delegate: ResultRow {
                theme: root.theme
                panelState: root.panelState
                panel: root.panel
                onClicked: (index, shift) => list.rowClicked(index, shift)
                onDoubleClicked: (index) => {
                    pendingChapter.stop()
                    root.panelState.select(index, false)
                    root.panel.activateSelection()
                }
            }

            // A second, separate click on the cursor's verse opens its chapter; it waits
            // out the double-click time so that a double click inserts instead.
            function rowClicked(index, shift) {
                const row = root.panelState.rows
                if (!shift && index === root.panelState.selectedIndex && !root.panelState.isMultiSelection && kindAt(index) === RowKind.Verse) {
                    pendingChapter.restart()
                    return
                }
                root.panelState.select(index, shift)
            }
            function kindAt(index) {
                return root.panelState.rows.kindAt(index)
            }

            Timer {
                id: pendingChapter
                interval: Application.styleHints.mouseDoubleClickInterval
                onTriggered: root.panelState.enterContext()
            }

            NumberAnimation { id: scroll; target: list; property: "contentY"; duration: 120; easing.type: Easing.OutQuad }
            function centerOn(index) {
                if (index < 0 || index >= count)
                    return
                const from = contentY
                positionViewAtIndex(index, ListView.Center)
                const to = contentY
                if (from === to)
                    return
                contentY = from
                scroll.from = from
                scroll.to = to
                scroll.restart()
            }
            Connections {
                target: root.panelState
                function onSelectedIndexChanged() { list.centerOn(root.panelState.selectedIndex) }
            }
        }
    }

    Component {
        id: chapterView
        Item {
        implicitHeight: header.height + 1 + verses.height
        Column {
            width: parent.width

            Item {
                id: header
                objectName: "chapterHeader"
                width: parent.width
                height: headerRow.implicitHeight + 16
                RowLayout {
                    id: headerRow
                    x: 20
                    y: 8
                    width: parent.width - 40
                    spacing: 8
                    Icon { name: "chevron.left"; size: 11; lineWidth: 2; color: root.theme.secondary }
                    Text {
                        text: root.panelState.contextTitle
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.theme.primary
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    Text {
                        text: qsTr("← назад · Shift+↑↓ — кілька віршів")
                        font.pixelSize: 11
                        color: root.theme.tertiary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.panelState.exitContext()
                }
            }

            Divider { lineColor: root.theme.divider }

            ListView {
                id: verses
                objectName: "chapterList"
                Accessible.role: Accessible.List
                Accessible.name: root.panelState.contextTitle
                width: parent.width
                implicitHeight: Math.min(contentHeight + topMargin + bottomMargin, 320)
                height: implicitHeight
                topMargin: 6
                bottomMargin: 6
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.panelState.contextVerses
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                delegate: ChapterRow {
                    theme: root.theme
                    panelState: root.panelState
                    panel: root.panel
                    emphasise: root.panelState.resultCount !== undefined && root.panelState.resultCount !== null
                    otherForms: !root.panel.queryIsExact
                    onClicked: (index, shift) => root.panelState.selectContext(index, shift)
                    onDoubleClicked: (index) => {
                        root.panelState.selectContext(index, false)
                        root.panel.activateSelection()
                    }
                }

                NumberAnimation { id: chapterScroll; target: verses; property: "contentY"; duration: 120; easing.type: Easing.OutQuad }
                function centerOn(index, animated) {
                    if (index < 0 || index >= count)
                        return
                    const from = contentY
                    positionViewAtIndex(index, ListView.Center)
                    if (!animated)
                        return
                    const to = contentY
                    if (from === to)
                        return
                    contentY = from
                    chapterScroll.from = from
                    chapterScroll.to = to
                    chapterScroll.restart()
                }
                // On the next turn of the loop, once the rows are laid out. (Qt 6.4's qmllint
                // cannot tell that Qt.callLater is a method.)
                Component.onCompleted: Qt.callLater(() => verses.centerOn(root.panelState.contextCursor, false)) // qmllint disable
                Connections {
                    target: root.panelState // qmllint disable unqualified
                    function onContextChanged() { verses.centerOn(root.panelState.contextCursor, true) } // qmllint disable unqualified
                }
            }
        }
        }
    }
    // qmllint enable unqualified

    // A press anywhere outside the open menu closes it.
    MouseArea {
        anchors.fill: parent
        visible: formatMenu.visible
        onPressed: formatMenu.close()
    }

    // The format menu, in a popover under the book icon.
    Item {
        id: formatMenu
        objectName: "formatMenu"
        visible: false
        x: 20 - 8
        y: 16 + bookIcon.height + 10
        width: Math.max(200, menuColumn.implicitWidth) + 12
        height: menuColumn.implicitHeight + 12

        function open() { visible = true }
        function close() {
            visible = false
            field.forceActiveFocus()
        }

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: root.theme.background
            border.color: Qt.rgba(0, 0, 0, 0.18)
        }
        // The popover's arrow, pointing at the button's bottom edge.
        Rectangle {
            width: 10
            height: 10
            rotation: 45
            x: 8 + bookIcon.width / 2 - 5
            y: -5
            color: root.theme.background
            border.color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            x: 8 + bookIcon.width / 2 - 7
            y: 1
            width: 14
            height: 6
            color: root.theme.background
        }

        Column {
            id: menuColumn
            x: 6
            y: 6
            spacing: 2
            Repeater {
                model: [
                    { title: qsTr("З номерами віршів"), numbers: true },
                    { title: qsTr("Без номерів віршів"), numbers: false }
                ]
                // qmllint disable unqualified
                delegate: Item {
                    id: menuItem
                    required property var modelData
                    objectName: "menuItem:" + modelData.title
                    readonly property bool checked: root.preferences.includeVerseNumbers === modelData.numbers
                    width: Math.max(200, itemRow.implicitWidth + 16)
                    height: itemRow.implicitHeight + 10
                    Rectangle {
                        anchors.fill: parent
                        radius: 5
                        color: itemArea.containsMouse ? root.theme.selection : "transparent"
                    }
                    Row {
                        id: itemRow
                        x: 8
                        y: 5
                        spacing: 6
                        Icon {
                            name: "checkmark"
                            size: 11
                            lineWidth: 2.2
                            color: root.theme.primary
                            opacity: root.preferences.includeVerseNumbers === menuItem.modelData.numbers ? 1 : 0
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text { text: menuItem.modelData.title; font.pixelSize: 13; color: root.theme.primary }
                    }
                    MouseArea {
                        id: itemArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            root.preferences.includeVerseNumbers = menuItem.modelData.numbers
                            formatMenu.close()
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
