import QtQuick
import QtQuick.Controls
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).
// Lines marked "qmllint disable deferred-property-id" name a part of a control's style
// by id, so it is built with the control, as it always was.

// Four habits of the panel, each with a short explanation and a scripted
// demonstration; when one has played to its end the next tab follows — until the user
// picks a tab, whose demonstration then plays again and again.
Item {
    id: page
    // The tour's state, handed to every page by the view.
    required property OnboardingModel onboarding
    property int tip: 0
    // A tab picked (by click or Space) stops the rotation there.
    property bool chosen: false
    readonly property var titles: [qsTr("Пошук за словом"), qsTr("Розділ і виділення"), qsTr("Номери віршів"), qsTr("Історія та клавіші")]

    function advance() {
        if (!chosen) {
            tip = (tip + 1) % titles.length
            return
        }
        demoLoader.active = false
        demoLoader.active = true
    }
    onTipChanged: OnboardingKit.note(qsTr("порада: %1").arg(tip))

    Column {
        x: 40
        y: 50
        width: parent.width - 80
        spacing: 0

        Rise {
            Text {
                text: qsTr("Корисні прийоми")
                Accessible.role: Accessible.Heading
                Accessible.name: text
                font.pixelSize: 26; font.bold: true; font.letterSpacing: -0.4; color: OnboardingStyle.primary
            }
        }
        Item { width: 1; height: 16 }
        Rise {
            delay: 0.1
            Rectangle {
                implicitWidth: tabs.implicitWidth + 6
                implicitHeight: tabs.implicitHeight + 6
                radius: 10
                color: OnboardingStyle.alpha(OnboardingStyle.primary, 0.06)
                Row {
                    id: tabs
                    anchors.centerIn: parent
                    spacing: 2
                    Repeater {
                        model: page.titles
                        AbstractButton {
                            id: tab
                            required property string modelData
                            required property int index
                            readonly property bool selected: page.tip === index // qmllint disable unqualified
                            objectName: "tab " + index
                            text: modelData
                            focusPolicy: Qt.StrongFocus
                            implicitWidth: tabLabel.implicitWidth + 24
                            implicitHeight: tabLabel.implicitHeight + 12
                            onClicked: {
                                page.chosen = true // qmllint disable unqualified
                                page.tip = index // qmllint disable unqualified
                            }
                            background: Item { // qmllint disable deferred-property-id
                                Shadow { target: tabFill; visible: tab.selected; radius: 1.5; shapeRadius: 8; color: Qt.rgba(0, 0, 0, 0.12) }
                                Rectangle {
                                    id: tabFill
                                    anchors.fill: parent
                                    radius: 8
                                    // Faded in its own colour: from "transparent" (transparent
                                    // black) the animation would pass through grey.
                                    color: tab.selected ? OnboardingStyle.controlBackground : OnboardingStyle.alpha(OnboardingStyle.controlBackground, 0)
                                    border.width: tab.visualFocus ? 2 : 0
                                    border.color: OnboardingStyle.accent
                                    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                                }
                            }
                            contentItem: Text { // qmllint disable deferred-property-id
                                id: tabLabel
                                text: tab.modelData
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: tab.selected ? OnboardingStyle.primary : OnboardingStyle.secondary
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 20 }
        Rise {
            delay: 0.2
            Row {
                spacing: 26
                // The demonstration box: a new demonstration for every tip.
                Item {
                    id: box
                    width: 330
                    height: 236
                    DemoBackground { anchors.fill: parent; radius: 14 }
                    Item {
                        anchors.fill: parent
                        clip: true
                        Loader {
                            id: demoLoader
                            objectName: "demoBox"
                            anchors.fill: parent
                            sourceComponent: [searchDemo, chapterDemo, numbersDemo, historyDemo][page.tip]
                        }
                    }
                }
                // The explanation, cross-faded when the tip changes.
                Item {
                    width: 244
                    height: 236
                    TipInfo {
                        id: info
                        objectName: "tipInfo"
                        width: parent.width
                        tip: page.tip
                    }
                }
            }
        }
    }

    Component { id: searchDemo; SearchDemoView { onFinished: page.advance() } } // qmllint disable unqualified
    Component { id: chapterDemo; ChapterDemoView { onFinished: page.advance() } } // qmllint disable unqualified
    Component { id: numbersDemo; NumbersDemoView { onFinished: page.advance() } } // qmllint disable unqualified
    Component { id: historyDemo; HistoryDemoView { onFinished: page.advance() } } // qmllint disable unqualified
}
