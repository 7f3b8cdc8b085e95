import QtQuick
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).

// The explanation beside a demonstration.
Item {
    id: info
    property int tip: 0
    property int shownTip: 0
    implicitHeight: column.implicitHeight

    // Key rows: the keys as keycaps, then what they do.
    readonly property var contents: [
        [{ title: qsTr("Пошук за словом") },
         { paragraph: qsTr("Введіть слово чи фразу — знайдені місця виділено жирним, кожен вірш показано повністю. Справа в полі — скільки віршів знайдено.") },
         { keys: ["↑", "↓"], text: qsTr("вибір результату") },
         { keys: ["↩"], text: qsTr("або подвійний клік — вставити") }],
        [{ title: qsTr("Розділ і кілька віршів") },
         { keys: ["→"], text: qsTr("або ще один клік по вибраному — весь розділ вірша") },
         { keys: ["Shift", "↑↓"], text: qsTr("виділити кілька віршів") },
         { keys: ["↩"], text: qsTr("вставити виділене") },
         { keys: ["←"], text: qsTr("назад до результатів") }],
        [{ title: qsTr("Номери віршів і діапазони") },
         { paragraph: qsTr("Клік по іконці книги або утримання «=» вмикає вставку з номерами віршів.") },
         { code: "1 Кор 13:4-7", text: qsTr("діапазон віршів") },  // data, not text: queries
         { code: "Пс 23:", text: qsTr("увесь розділ") },  // data, not text
         { paragraph: qsTr("Посилання — після чи перед текстом. Це, стиль і власний шаблон — у налаштуваннях.") }],
        [{ title: qsTr("Історія та клавіші") },
         { keys: ["↓"], text: qsTr("на порожньому полі — останні запити") },
         { keys: ["Ctrl", "C"], text: qsTr("скопіювати, не вставляючи") },
         { keys: ["Esc"], text: qsTr("очистити поле") },
         { paragraph: qsTr("Клік поза панеллю — закрити.") }]
    ]

    // The old column fades out, the new one in. The tip is read when the column is
    // out of sight (a PropertyAction's value would be read at the restart, before its
    // binding has followed the new tip).
    function showCurrentTip() { shownTip = tip }
    onTipChanged: fade.restart()
    SequentialAnimation {
        id: fade
        NumberAnimation { target: column; property: "opacity"; to: 0; duration: 120; easing.type: Easing.InOutQuad }
        ScriptAction { script: info.showCurrentTip() }
        NumberAnimation { target: column; property: "opacity"; to: 1; duration: 130; easing.type: Easing.InOutQuad }
    }

    Column {
        id: column
        width: parent.width
        spacing: 9
        Repeater {
            model: info.contents[info.shownTip]
            Loader {
                required property var modelData
                width: column.width // qmllint disable unqualified
                sourceComponent: modelData.title !== undefined ? titleElement
                               : modelData.paragraph !== undefined ? paragraphElement
                               : modelData.keys !== undefined ? keyRowElement : bulletElement
                onLoaded: item.element = modelData
            }
        }
    }

    Component {
        id: titleElement
        Text { property var element: ({}); text: element.title || ""; font.pixelSize: 17; font.bold: true; color: OnboardingStyle.primary; wrapMode: Text.Wrap }
    }
    Component {
        id: paragraphElement
        Text { property var element: ({}); text: element.paragraph || ""; font.pixelSize: 14; color: OnboardingStyle.secondary; wrapMode: Text.Wrap }
    }
    Component {
        id: keyRowElement
        Row {
            id: keyRow
            property var element: ({})
            spacing: 8
            Row {
                id: keys
                spacing: 3
                Repeater { model: keyRow.element.keys || []; Keycap { required property string modelData; label: modelData } }
            }
            Text {
                width: info.width - keys.width - 8 // qmllint disable unqualified
                text: keyRow.element.text || ""
                font.pixelSize: 13
                color: OnboardingStyle.secondary
                wrapMode: Text.Wrap
            }
        }
    }
    Component {
        id: bulletElement
        Text {
            property var element: ({})
            textFormat: Text.StyledText
            text: element.code === undefined ? "" : "<b><font color=\"" + OnboardingStyle.primary + "\">" + element.code + "</font></b> — " + element.text
            font.pixelSize: 13
            color: OnboardingStyle.secondary
            wrapMode: Text.Wrap
        }
    }
}
