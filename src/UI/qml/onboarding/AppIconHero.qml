import QtQuick
import Lampstride
import QtQuick.Shapes

// The welcome page's icon: it pops in with a slight turn, a gleam crosses it once,
// then it bobs gently.
Item {
    id: hero
    property real size: 132
    property real appeared: 0
    property real sweep
    property real floating

    implicitWidth: size
    implicitHeight: size

    Behavior on appeared { enabled: !OnboardingKit.reduceMotion; Spring { response: 0.6; dampingFraction: 0.55 } }
    NumberAnimation on sweep { id: sweepAnimation; running: false; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
    SequentialAnimation on floating {
        id: floatAnimation
        running: false
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: 2000; easing.type: Easing.InOutQuad }
    }
    Component.onCompleted: appeared = 1
    Timer { interval: 900; running: true; onTriggered: sweepAnimation.start() }
    Timer { interval: 1000; running: true; onTriggered: floatAnimation.start() }

    Item {
        id: body
        width: hero.size
        height: hero.size
        y: -5 * hero.floating
        scale: 0.4 + 0.6 * hero.appeared
        rotation: -8 * (1 - hero.appeared)
        opacity: Math.max(0, Math.min(1, hero.appeared))

        Shadow {
            target: icon
            radius: 15
            offsetY: 14
            shapeRadius: hero.size * 0.22
            color: Qt.rgba(0.16, 0.16, 0.47, 0.35)
        }
        AppIcon { id: icon; size: hero.size }
        // The gleam, seen only inside the icon: a band of light filling the icon's
        // own rounded shape (a square clip would show it in the corners).
        RoundedShape {
            id: gleam
            objectName: "gleam"
            anchors.fill: parent
            radius: hero.size * 0.22
            visible: hero.sweep > 0 && hero.sweep < 1
            // The band is 0.45 icon widths wide, leaning 12°, its centre moving from
            // −0.6 to +1.3 icon widths off the middle; light falls off across it.
            readonly property real centreX: hero.size * (0.5 - 0.6 + 1.9 * hero.sweep)
            readonly property real halfX: hero.size * 0.225 * Math.cos(12 * Math.PI / 180)
            readonly property real halfY: hero.size * 0.225 * Math.sin(12 * Math.PI / 180)
            fillGradient: LinearGradient {
                x1: gleam.centreX - gleam.halfX; y1: hero.size / 2 - gleam.halfY
                x2: gleam.centreX + gleam.halfX; y2: hero.size / 2 + gleam.halfY
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.6) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
    }
}
