import QtQuick
import Lampstride
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T

// The Settings window: "Загальні" (login item, shortcut, insertion format, translation) and
// "Про Lampstride" (the tour, the cheat sheet, facts). Every change is stored at once.
Page {
    id: page
    // The window's state, handed in by the window.
    required property SettingsViewModel settings
    Accessible.name: qsTr("Налаштування Lampstride")
    width: 460 + 40
    height: 460 + 40

    readonly property InsertionPreferences prefs: page.settings.preferences
    readonly property TranslationsViewModel translations: page.settings.translations
    property bool addingTranslation: !translations.hasTranslation
    // For tests: the shortcut recorder behind the control.
    readonly property ShortcutRecorder recorder: page.settings.recorder
    readonly property bool customFormat: Number(prefs.formatKind) === page.settings.customFormatKind
    readonly property color secondary: Qt.rgba(palette.windowText.r, palette.windowText.g, palette.windowText.b, 0.62)

    // Ctrl+Tab moves between the tabs from the keyboard.
    Shortcut {
        sequences: ["Ctrl+Tab", "Ctrl+PgDown", "Ctrl+Backtab", "Ctrl+PgUp"]
        onActivated: tabs.currentIndex = 1 - tabs.currentIndex
    }

    // Escape or Ctrl+W closes the window (a recording shortcut control takes Escape first).
    Shortcut {
        sequences: ["Escape", "Ctrl+W"]
        onActivated: page.Window.window.close()
    }

    // The page scrolls to whatever takes the keyboard's focus, and to what opens below.
    function bringIntoView(item) {
        for (const view of [generalTab, aboutTab]) {
            const flick = view.contentItem
            if (!item || !flick || !flick.contentItem || !view.visible)
                continue
            let inside = false
            for (let p = item; p; p = p.parent)
                inside = inside || p === flick.contentItem
            if (!inside)
                continue
            const top = item.mapToItem(flick.contentItem, 0, 0).y - 8
            const bottom = top + item.height + 16
            if (top < flick.contentY)
                flick.contentY = Math.max(0, top)
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(Math.max(0, flick.contentHeight - flick.height), bottom - flick.height)
        }
        focusRing.follow()
    }
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const focused = page.Window.activeFocusItem
            if (focused !== addTranslationButton)
                page.revealAdder = false
            page.bringIntoView(focused)
        }
    }
    Connections {
        target: generalTab.contentItem
        function onContentYChanged() { focusRing.follow() }
        function onContentHeightChanged() {
            if (page.revealAdder && adderLoader.active)
                page.bringIntoView(adderLoader)
        }
    }
    // The adder just opened keeps itself in view until the user goes elsewhere.
    property bool revealAdder: false
    Connections {
        target: aboutTab.contentItem
        function onContentYChanged() { focusRing.follow() }
    }

    // A ring of 2 px in the accent colour around the control that has the keyboard's
    // focus from the keyboard (Tab, Shift+Tab); the style's own mark is too faint.
    Rectangle {
        id: focusRing
        objectName: "focusRing"
        parent: page
        z: 1000
        readonly property Item target: page.Window.activeFocusItem
        // Only a control shows that the keyboard brought it the focus (a text field
        // shows its caret instead).
        readonly property T.Control control: target as T.Control
        visible: control !== null && control.visualFocus && control.visible && width > 0
        color: "transparent"
        border.width: 2
        border.color: palette.highlight
        radius: 4
        function follow() {
            if (!control || !control.visualFocus)
                return
            const at = target.mapToItem(page, 0, 0)
            x = at.x - 3
            y = at.y - 3
            width = target.width + 6
            height = target.height + 6
        }
        onTargetChanged: follow()
        Connections {
            target: focusRing.target
            ignoreUnknownSignals: true
            function onVisualFocusChanged() { focusRing.follow() }
            function onWidthChanged() { focusRing.follow() }
            function onHeightChanged() { focusRing.follow() }
        }
    }

    header: TabBar {
        id: tabs
        objectName: "tabs"
        // In the Tab order, as every other control (←/→ or Ctrl+Tab switch tabs too).
        TabButton {
            id: generalTabButton
            objectName: "generalTabButton"
            text: qsTr("Загальні")
            Accessible.name: text
            focusPolicy: Qt.StrongFocus
            contentItem: TabLabel { icon: "gearshape"; label: generalTabButton.text }
        }
        TabButton {
            id: aboutTabButton
            objectName: "aboutTabButton"
            text: qsTr("Про Lampstride")
            Accessible.name: text
            focusPolicy: Qt.StrongFocus
            contentItem: TabLabel { icon: "info.circle"; label: aboutTabButton.text }
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.margins: 20
        currentIndex: tabs.currentIndex

        // ---- General
        ScrollView {
            id: generalTab
            objectName: "generalTab"
            clip: true
            contentWidth: availableWidth
            // Always there: the page is longer than the window, and the bar says so.
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            // Without a translation nothing can be searched: its card is what to see first.
            // (Qt.callLater is a method that Qt 6.4's qmllint cannot see as one.)
            Component.onCompleted: {
                if (!page.translations.hasTranslation)
                    Qt.callLater(() => contentItem.contentY = Math.max(0, contentHeight - height)) // qmllint disable
            }

            ColumnLayout {
                width: generalTab.availableWidth - 12
                spacing: 14

                // Settings that cannot reach the disk: said before anything is changed.
                Label {
                    objectName: "saveProblem"
                    visible: page.settings.saveProblem.length > 0
                    text: page.settings.saveProblem
                    color: "#c62828"
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }

                FormSection {
                    title: qsTr("Загальні")
                    Layout.fillWidth: true

                    EdgedSwitch {
                        id: loginSwitch
                        objectName: "loginSwitch"
                        text: qsTr("Запускати при вході в систему")
                        checked: page.settings.launchAtLogin
                        onToggled: page.settings.launchAtLogin = checked
                        focus: true
                        Component.onCompleted: forceActiveFocus()
                    }

                    RowLayout {
                        spacing: 12
                        Label {
                            objectName: "shortcutLabel"
                            text: qsTr("Гаряча клавіша")
                            Layout.fillWidth: true
                        }
                        ShortcutRecorderControl {
                            recorder: page.settings.recorder
                            Layout.preferredWidth: 170
                            Layout.preferredHeight: 24
                        }
                    }

                    // On Wayland the desktop binds the shortcut; where it lets the program
                    // do that for the user, it is offered here and done only on a yes.
                    RowLayout {
                        objectName: "desktopBindingOffer"
                        visible: page.settings.desktopBindingOfferedBy.length > 0
                        spacing: 12
                        Label {
                            text: qsTr("Програми в Wayland не можуть самі перехоплювати клавіші. Lampstride запише %1 у налаштування клавіатури %2 — змінити чи прибрати її можна й там.")
                                .arg(page.settings.hotkeyText).arg(page.settings.desktopBindingOfferedBy)
                            font.pixelSize: 11
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Button {
                            objectName: "bindInDesktop"
                            text: qsTr("Призначити в %1").arg(page.settings.desktopBindingOfferedBy)
                            onClicked: page.settings.bindInDesktop()
                        }
                    }

                    // The configured combination held by another program: which one
                    // works instead, or that none does.
                    Label {
                        objectName: "shortcutRefusal"
                        visible: text.length > 0 && page.settings.shortcutProblem.length === 0
                        text: page.settings.shortcutRefusal
                        color: "#8a5200"
                        font.pixelSize: 11
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    Label {
                        objectName: "shortcutProblem"
                        visible: page.settings.shortcutProblem.length > 0
                        text: page.settings.shortcutProblem
                        color: "#c62828"
                        font.pixelSize: 11
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }

                FormSection {
                    title: qsTr("Вставка")
                    cardName: "insertionCard"
                    Layout.fillWidth: true

                    EdgedSwitch {
                        id: numbersSwitch
                        objectName: "numbersSwitch"
                        text: qsTr("Показувати номери віршів")
                        checked: page.prefs.includeVerseNumbers
                        onToggled: page.prefs.includeVerseNumbers = checked
                    }

                    // With verse numbers: the layout of numbered text.
                    ColumnLayout {
                        visible: page.prefs.includeVerseNumbers
                        spacing: 6
                        Layout.fillWidth: true

                        RadioGroupRow {
                            title: qsTr("Стиль")
                            choices: page.settings.numberedStyles
                            current: Number(page.prefs.numberedStyle)
                            onChosen: (value) => page.prefs.numberedStyle = value
                        }
                        RadioGroupRow {
                            title: qsTr("Посилання")
                            choices: page.settings.referencePositions
                            current: Number(page.prefs.numberedReferencePosition)
                            onChosen: (value) => page.prefs.numberedReferencePosition = value
                        }
                        ExampleRow { text: page.prefs.numberedExample }
                    }

                    // Without them: a format, or the user's own template.
                    ColumnLayout {
                        visible: !page.prefs.includeVerseNumbers
                        spacing: 6
                        Layout.fillWidth: true

                        RowLayout {
                            spacing: 12
                            Label { text: qsTr("Формат"); Layout.fillWidth: true }
                            ComboBox {
                                id: formatCombo
                                objectName: "formatCombo"
                                model: page.settings.formatKinds
                                textRole: "title"
                                valueRole: "value"
                                Layout.preferredWidth: 240
                                // (indexOfValue() would be asked before the model is set, and not again.)
                                currentIndex: page.settings.formatKindRow(page.prefs.formatKind)
                                onActivated: page.prefs.formatKind = currentValue
                            }
                        }

                        ExampleRow {
                            visible: !page.customFormat
                            text: page.settings.formatExample(Number(page.prefs.formatKind))
                        }

                        // The custom-template editor.
                        ColumnLayout {
                            visible: page.customFormat
                            spacing: 4
                            Layout.fillWidth: true

                            // A long template scrolls inside the field; its width never
                            // follows the text (the card would grow and push the format
                            // picker out of sight).
                            TextField {
                                objectName: "templateField"
                                Accessible.name: qsTr("Власний шаблон")
                                text: page.prefs.customTemplate
                                placeholderText: qsTr("Шаблон, напр. «{text}» ({reference})")
                                onTextEdited: page.prefs.customTemplate = text
                                Layout.fillWidth: true
                                Layout.preferredWidth: 0
                            }
                            Label {
                                text: qsTr("Натисніть, щоб додати в кінець шаблону:")
                                font.pixelSize: 11
                                color: page.secondary
                            }
                            Repeater {
                                model: [["{text}", "{reference}", "{book}", "{chapter}", "{verse}"], ["{translation}", "«", "»", "(", ")"]]
                                delegate: Row {
                                    id: tokenRow
                                    required property var modelData
                                    spacing: 4
                                    Repeater {
                                        model: tokenRow.modelData
                                        delegate: Button {
                                            id: token
                                            required property string modelData
                                            text: modelData
                                            font.pixelSize: 11
                                            padding: 4
                                            implicitHeight: 22
                                            onClicked: page.settings.appendToTemplate(token.modelData) // qmllint disable unqualified
                                        }
                                    }
                                }
                            }
                            Label { text: qsTr("Приклад"); font.pixelSize: 11; Layout.topMargin: 4 }
                            TextEdit {
                                objectName: "customExample"
                                text: page.settings.customTemplateExample(page.prefs.customTemplate, page.translations.currentShortName)
                                readOnly: true
                                selectByMouse: true
                                color: page.secondary
                                font.pixelSize: 12
                                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                                Layout.fillWidth: true
                                Layout.preferredWidth: 0
                            }
                        }
                    }
                }

                FormSection {
                    title: qsTr("Переклад")
                    cardName: "translationCard"
                    Layout.fillWidth: true

                    RowLayout {
                        spacing: 12
                        Label { text: qsTr("Текст Біблії"); Layout.fillWidth: true }
                        ComboBox {
                            objectName: "translationCombo"
                            model: page.translations.installed
                            textRole: "title"
                            valueRole: "id"
                            currentIndex: page.translations.currentIndex
                            displayText: currentIndex < 0 ? qsTr("немає") : currentText
                            Layout.preferredWidth: 240
                            onActivated: page.translations.use(currentValue)
                        }
                    }

                    // The chosen one is missing or damaged, or there is none.
                    Label {
                        objectName: "translationProblem"
                        visible: text.length > 0
                        text: page.translations.hasTranslation ? page.translations.problem
                                                               : qsTr("Перекладу ще немає — додайте його тут:")
                        color: "#8a5200"
                        font.pixelSize: 11
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    Button {
                        id: addTranslationButton
                        objectName: "addTranslation"
                        text: page.addingTranslation ? qsTr("Сховати") : qsTr("Додати переклад…")
                        onClicked: page.addingTranslation = !page.addingTranslation
                    }

                    Loader {
                        id: adderLoader
                        objectName: "adderLoader"
                        active: page.addingTranslation
                        visible: active
                        Layout.fillWidth: true
                        // Opened below the window's lower edge: brought into view, list,
                        // progress and result with it, also as the list fills in.
                        // (Qt.callLater is a method that Qt 6.4's qmllint cannot see as one.)
                        onLoaded: {
                            page.revealAdder = true
                            Qt.callLater(page.bringIntoView, adderLoader) // qmllint disable
                        }
                        // Qt 6.4's qmllint takes this file's ids for unknown names inside a delegate or a
                        // Component, which share them (6.5's "pragma ComponentBehavior: Bound" says so).
                        // qmllint disable unqualified
                        sourceComponent: TranslationAdder {
                            model: page.translations
                            secondary: page.secondary
                        }
                        // qmllint enable unqualified
                    }
                }
            }
        }

        // ---- About
        ScrollView {
            id: aboutTab
            objectName: "aboutTab"
            clip: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            ColumnLayout {
                width: aboutTab.availableWidth - 12
                spacing: 14

                // Introduction card.
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    implicitHeight: card.implicitHeight + 24
                    radius: 10
                    color: palette.base
                    border.color: Qt.rgba(0, 0, 0, 0.08)
                    border.width: 0.5
                    RowLayout {
                        id: card
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 10
                        AppIcon { size: 36 }
                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            Label { text: qsTr("Вступ і підказки"); font.pixelSize: 13; font.weight: Font.DemiBold }
                            Label {
                                text: qsTr("Покроковий огляд можливостей Lampstride")
                                font.pixelSize: 12
                                color: page.secondary
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                        }
                        Button {
                            text: qsTr("Показати вступ ще раз")
                            highlighted: true
                            onClicked: page.settings.showOnboarding()
                        }
                    }
                }

                // Cheat sheet.
                Label { text: qsTr("Швидкі клавіші"); font.pixelSize: 14; font.weight: Font.DemiBold }
                Column {
                    spacing: 4
                    Layout.fillWidth: true
                    Repeater {
                        model: page.settings.cheatSheet
                        delegate: Row {
                            id: cheat
                            required property var modelData
                            spacing: 10
                            Label {
                                objectName: "cheatKey"
                                width: 160
                                text: cheat.modelData.key
                                // (The interface's own face: a monospaced one draws ← and →
                                // in a letter's narrow cell, hardly to be seen.)
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                            // Qt 6.4's qmllint takes this file's ids for unknown names inside a delegate or a
                            // Component, which share them (6.5's "pragma ComponentBehavior: Bound" says so).
                            // qmllint disable unqualified
                            Label {
                                width: aboutTab.availableWidth - 12 - 170
                                text: cheat.modelData.description
                                font.pixelSize: 12
                                color: page.secondary
                                wrapMode: Text.Wrap
                            }
                            // qmllint enable unqualified
                        }
                    }
                }

                Rectangle { implicitHeight: 1; color: Qt.rgba(0, 0, 0, 0.12); Layout.fillWidth: true }

                // Facts.
                GridLayout {
                    columns: 2
                    rowSpacing: 4
                    columnSpacing: 12
                    Layout.bottomMargin: 12
                    Label { text: qsTr("Переклад") }
                    Label { objectName: "translation"; text: page.translations.currentName; color: page.secondary }
                    Label { text: qsTr("Версія Lampstride") }
                    Label { text: page.settings.version; color: page.secondary }
                    Label { text: qsTr("Автор") }
                    Label { text: page.settings.author; color: page.secondary }
                }
            }
        }
    }

    component FormSection: ColumnLayout {
        id: section
        property string title
        property alias cardName: card.objectName
        spacing: 8
        default property alias content: body.data
        Label {
            text: section.title
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Rectangle {
            id: card
            Layout.fillWidth: true
            implicitHeight: body.implicitHeight + 20
            radius: 8
            color: palette.base
            border.color: Qt.rgba(0, 0, 0, 0.1)
            ColumnLayout {
                id: body
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 8
            }
        }
    }

    component RadioGroupRow: RowLayout {
        id: group
        property string title
        property var choices
        property int current
        signal chosen(int value)
        spacing: 12
        Label { text: group.title; Layout.alignment: Qt.AlignTop; Layout.fillWidth: true }
        Column {
            Repeater {
                model: group.choices
                // qmllint disable unqualified
                delegate: RadioButton {
                    required property var modelData
                    text: modelData.title
                    checked: group.current === modelData.value
                    onClicked: group.chosen(modelData.value)
                }
                // qmllint enable unqualified
            }
        }
    }

    component ExampleRow: RowLayout {
        property alias text: example.text
        spacing: 12
        Label { text: qsTr("Приклад"); Layout.alignment: Qt.AlignTop }
        TextEdit {
            id: example
            objectName: "example"
            readOnly: true
            selectByMouse: true
            color: page.secondary // qmllint disable unqualified
            font.pixelSize: 12
            horizontalAlignment: TextEdit.AlignRight
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            Layout.fillWidth: true
            Layout.preferredWidth: 0
        }
    }

    component TabLabel: Item {
        id: tabLabel
        property string icon
        property string label
        implicitWidth: tabRow.implicitWidth
        implicitHeight: tabRow.implicitHeight
        Row {
            id: tabRow
            anchors.centerIn: parent
            spacing: 6
            Icon { name: tabLabel.icon; size: 14; color: palette.windowText; anchors.verticalCenter: parent.verticalCenter }
            Label { text: tabLabel.label }
        }
    }

    component AppIcon: Rectangle {
        property real size: 36
        width: size
        height: size
        radius: size * 0.22
        color: "#2f5d8a"
        Icon {
            anchors.centerIn: parent
            name: "book.closed"
            size: parent.size * 0.62
            color: "white"
        }
    }
}
