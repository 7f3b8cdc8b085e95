import QtQuick
import Lampstride

// Lines marked "qmllint disable unqualified" reach this file's ids from a delegate or a
// Component, which shares them; Qt 6.4's qmllint takes them for unknown names (6.5's
// "pragma ComponentBehavior: Bound" says they are the file's own).

// The tour: the page of the current step, sliding in from the side it comes from,
// the footer with progress dots and buttons, and the confetti over everything.
Rectangle {
    id: root
    // The tour's state, handed in by the window.
    required property OnboardingModel onboarding
    width: 720
    height: 540
    color: OnboardingStyle.window

    readonly property var pages: [welcomePage, permissionPage, hotkeyPage, practicePage, tipsPage, donePage]

    Component { id: welcomePage; WelcomeStep {} }
    Component { id: permissionPage; PermissionStep {} }
    Component { id: hotkeyPage; HotkeyStep {} }
    Component { id: practicePage; PracticeStep {} }
    Component { id: tipsPage; TipsStep {} }
    Component { id: donePage; DoneStep {} }

    // The page area: a page exists only while its step is current.
    Item {
        id: pageArea
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        clip: true

        property Item current: null

        function showStep(animated) {
            const offset = root.onboarding.movingForward ? 40 : -40
            const old = current
            const slot = pageSlot.createObject(pageArea, { offset: animated ? offset : 0, shown: animated ? 0 : 1 })
            root.pages[root.onboarding.step].createObject(slot, { width: pageArea.width, height: pageArea.height, onboarding: root.onboarding })
            current = slot
            slot.offset = 0
            slot.shown = 1
            if (old) {
                old.leaving = true
                old.offset = -offset
                old.shown = 0
            }
        }

        Component.onCompleted: showStep(false)
        Connections {
            target: root.onboarding
            function onStepChanged() { pageArea.showStep(true) }
        }
    }

    Component {
        id: pageSlot
        Item {
            id: slot
            property real offset: 0
            property real shown: 1
            property bool leaving: false
            width: pageArea.width // qmllint disable unqualified
            height: pageArea.height // qmllint disable unqualified
            opacity: Math.max(0, Math.min(1, shown))
            enabled: !leaving
            transform: Translate { x: slot.offset }
            Behavior on offset { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.45; dampingFraction: 0.86 } }
            Behavior on shown { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.45; dampingFraction: 0.86 } }
            // A leaving page is gone once it has faded out.
            onShownChanged: if (leaving && shown <= 0.01) destroy()
            Timer { running: slot.leaving; interval: 1500; onTriggered: slot.destroy() }
        }
    }

    // The footer: progress, then Skip, Back and the forward button.
    Rectangle {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        color: Qt.darker(OnboardingStyle.window, 1.03)
        Rectangle { width: parent.width; height: 1; color: OnboardingStyle.alpha(OnboardingStyle.primary, 0.12) }

        Row {
            id: dots
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    height: 7
                    radius: 3.5
                    width: index === root.onboarding.step ? 22 : 7 // qmllint disable unqualified
                    color: index === root.onboarding.step ? OnboardingStyle.accent // qmllint disable unqualified
                         : index < root.onboarding.step ? OnboardingStyle.alpha(OnboardingStyle.accent, 0.45)
                         : OnboardingStyle.alpha(OnboardingStyle.primary, 0.16)
                    Behavior on width { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.35; dampingFraction: 0.75 } }
                    Behavior on color { ColorAnimation { duration: 250 } }
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            OnboardingButton {
                objectName: "skipButton"
                visible: root.onboarding.step !== 0 && root.onboarding.step !== 5
                anchors.verticalCenter: parent.verticalCenter
                kind: "plain"
                text: qsTr("Пропустити")
                onClicked: root.onboarding.skip()
            }
            OnboardingButton {
                objectName: "backButton"
                visible: root.onboarding.step !== 0
                anchors.verticalCenter: parent.verticalCenter
                kind: "secondary"
                text: qsTr("Назад")
                onClicked: root.onboarding.back()
            }
            OnboardingButton {
                id: forward
                objectName: "nextButton"
                anchors.verticalCenter: parent.verticalCenter
                kind: "primary"
                large: root.onboarding.step === 0 || root.onboarding.step === 5
                glowing: root.onboarding.currentStepAccomplished
                text: root.onboarding.step === 0 ? qsTr("Почати") : root.onboarding.step === 5 ? qsTr("Почати користуватися") : qsTr("Далі")
                onClicked: root.onboarding.next()
            }
        }
    }

    // Return presses the forward button, except where the page itself is about keys
    // (the shortcut and practice pages).
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.onboarding.step !== 2 && root.onboarding.step !== 3
        onActivated: forward.clicked()
    }

    // (No confetti for whoever asked the desktop for less motion.)
    Confetti {
        anchors.fill: parent
        visible: !OnboardingKit.reduceMotion
        trigger: root.onboarding.confettiTrigger
    }
}
