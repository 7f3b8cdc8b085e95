import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Lampstride

// The greeting.
Item {
    id: welcome
    // The tour's state, handed to every page by the view.
    required property OnboardingModel onboarding
    // Decided once, as the page opens.
    property bool offerTranslation: false
    Component.onCompleted: offerTranslation = OnboardingKit.translations !== null && !OnboardingKit.translations.hasTranslation
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 120
        spacing: 0

        AppIconHero { size: 132; Layout.alignment: Qt.AlignHCenter }
        Rise {
            delay: 0.35
            Layout.topMargin: 22
            Layout.alignment: Qt.AlignHCenter
            Text {
                objectName: "welcomeTitle"
                text: qsTr("Ласкаво просимо до Lampstride")
                Accessible.role: Accessible.Heading
                Accessible.name: text
                font.pixelSize: 34
                font.weight: Font.Black
                font.letterSpacing: -0.8
                color: OnboardingStyle.primary
                horizontalAlignment: Text.AlignHCenter
            }
        }
        Rise {
            delay: 0.5
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignHCenter
            Item {
                implicitWidth: tagline.implicitWidth
                implicitHeight: tagline.implicitHeight
                Text {
                    id: tagline
                    text: qsTr("Біблія в один клік")
                    font.pixelSize: 19
                    font.weight: Font.DemiBold
                    visible: false
                }
                // The words as a path, filled with a gradient from blue to violet; a
                // reader reads them as text.
                Shape {
                    objectName: "tagline"
                    anchors.fill: tagline
                    Accessible.role: Accessible.StaticText
                    Accessible.name: tagline.text
                    // Multisampled under OpenGL. The software renderer antialiases paths itself, and
                    // a layer under it at a device pixel ratio above 1 draws nothing at all.
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.samples: 4
                    ShapePath {
                        strokeColor: "transparent"
                        fillGradient: LinearGradient {
                            x1: 0; y1: 0; x2: tagline.width; y2: 0
                            // Blue to violet, dark enough on a light window and light
                            // enough on a dark one to stand out 4.5:1 along the whole line.
                            GradientStop { position: 0; color: OnboardingStyle.dark ? Qt.rgba(0.45, 0.62, 1.0, 1) : Qt.rgba(0.10, 0.33, 0.85, 1) }
                            GradientStop { position: 1; color: OnboardingStyle.dark ? Qt.rgba(0.72, 0.58, 1.0, 1) : Qt.rgba(0.42, 0.20, 0.85, 1) }
                        }
                        PathText {
                            // (a path's text stands on its glyphs' top, not on the baseline)
                            y: tagline.baselineOffset + taglineMetrics.tightBoundingRect.y
                            text: tagline.text
                            font: tagline.font
                        }
                    }
                }
                TextMetrics { id: taglineMetrics; font: tagline.font; text: tagline.text }
            }
        }
        StepLead {
            text: OnboardingKit.welcomeLead
            delay: 0.65
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 520
        }
        // Without a translation there is nothing to search yet: the page offers one,
        // from the modules found on this computer first (and keeps showing how the
        // import went once one is added).
        Loader {
            objectName: "welcomeTranslations"
            active: welcome.offerTranslation
            visible: active
            Layout.topMargin: 18
            Layout.fillWidth: true
            sourceComponent: TranslationAdder {
                model: OnboardingKit.translations
                secondary: OnboardingStyle.secondary
                lead: OnboardingKit.translations.hasTranslation ? qsTr("Переклад додано — можна шукати вірші.")
                                                          : qsTr("Перекладу ще немає — додайте його, і можна шукати вірші:")
            }
        }
        // The three chips fit the page's 60-point margins.
        Row {
            objectName: "chips"
            visible: !welcome.offerTranslation
            Layout.topMargin: 24
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Repeater {
                model: [
                    { icon: "keyboard", title: qsTr("Одна гаряча клавіша"), delay: 0.8 },
                    { icon: "magnifyingglass", title: qsTr("Пошук за словом"), delay: 0.9 },
                    { icon: "quote.opening", title: qsTr("Вставка з посиланням"), delay: 1.0 }
                ]
                Rise {
                    id: chip
                    required property var modelData
                    delay: modelData.delay
                    Item {
                        implicitWidth: chipRow.implicitWidth + 20
                        implicitHeight: chipRow.implicitHeight + 18
                        Shadow { target: chipFill; radius: 4; offsetY: 2; shapeRadius: 12; color: Qt.rgba(0, 0, 0, 0.06) }
                        Rectangle {
                            id: chipFill
                            anchors.fill: parent
                            radius: 12
                            color: OnboardingStyle.controlBackground
                            border.width: 0.5
                            border.color: Qt.rgba(0, 0, 0, 0.08)
                        }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            Icon { name: chip.modelData.icon; size: 15; color: OnboardingStyle.accent; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                text: chip.modelData.title
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                color: OnboardingStyle.primary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
            }
        }
    }
}
