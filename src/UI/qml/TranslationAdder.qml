import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Adding a translation: the SWORD modules found on this computer first, then a file.
// Each is imported into the user's translations and used at once.
ColumnLayout {
    id: adder
    property var model
    property color secondary: Qt.rgba(0, 0, 0, 0.6)
    property string lead  // a line above it all, when the place needs one
    readonly property int rowHeight: 30
    spacing: 6

    Component.onCompleted: adder.model.loadModules()

    Label {
        visible: adder.lead.length > 0
        text: adder.lead
        font.pixelSize: 13
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Label {
        objectName: "modulesNote"
        text: !adder.model.modulesLoaded ? qsTr("Шукаю модулі SWORD…")
            : adder.model.modules.length > 0 ? qsTr("Модулі SWORD на цьому комп’ютері:")
            : qsTr("Модулів SWORD не знайдено (пакети sword-text-… або ~/.sword).")
        font.pixelSize: 11
        color: adder.secondary
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    ListView {
        objectName: "moduleList"
        visible: count > 0
        clip: true
        model: adder.model.modules
        boundsBehavior: Flickable.StopAtBounds
        implicitHeight: Math.min(count, 5) * adder.rowHeight
        Layout.fillWidth: true
        ScrollBar.vertical: ScrollBar {}
        // Qt 6.4's qmllint takes this file's ids for unknown names inside a delegate or a
        // Component, which share them (6.5's "pragma ComponentBehavior: Bound" says so).
        // qmllint disable unqualified
        delegate: RowLayout {
            id: moduleRow
            required property var modelData
            // Installed already (under the module's own name): marked, not offered again.
            readonly property bool added: adder.model.installed.some(t => t.id === moduleRow.modelData.name)
            width: ListView.view.width
            height: adder.rowHeight
            spacing: 8
            Label {
                text: moduleRow.modelData.description + " · " + moduleRow.modelData.name
                font.pixelSize: 12
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Button {
                objectName: "import_" + moduleRow.modelData.name
                text: moduleRow.added ? qsTr("Додано") : qsTr("Додати")
                font.pixelSize: 11
                implicitHeight: 24
                enabled: !adder.model.busy && !moduleRow.added
                onClicked: adder.model.importModule(moduleRow.modelData.name)
            }
        }
        // qmllint enable unqualified
    }

    Button {
        objectName: "importFile"
        text: qsTr("Файл OSIS, USFM чи Zefania…")
        font.pixelSize: 11
        enabled: !adder.model.busy
        onClicked: adder.model.importFile()
    }

    // While an import runs: that it runs (a whole Bible takes a few seconds).
    ProgressBar {
        objectName: "importProgress"
        visible: adder.model.busy
        indeterminate: true
        Layout.fillWidth: true
    }

    Label {
        objectName: "importStatus"
        visible: text.length > 0
        text: adder.model.status
        font.pixelSize: 11
        color: adder.secondary
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        Layout.fillWidth: true
    }

    // An installed translation of that name is replaced only on a yes. The answer is
    // taken after the click: the import it starts may rebuild this very row.
    RowLayout {
        objectName: "replaceQuestion"
        visible: adder.model.replaceAsked
        spacing: 8
        Button {
            objectName: "replaceTranslation"
            text: qsTr("Замінити")
            font.pixelSize: 11
            onClicked: Qt.callLater(adder.model.answerReplace, true)
        }
        Button {
            objectName: "keepTranslation"
            text: qsTr("Залишити встановлений")
            font.pixelSize: 11
            onClicked: Qt.callLater(adder.model.answerReplace, false)
        }
    }
}
