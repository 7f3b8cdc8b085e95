import QtQuick
import Lampstride

// A spring given as (response, damping fraction), in Qt Quick's terms.
SpringAnimation {
    property real response: 0.5
    property real dampingFraction: 0.825
    spring: OnboardingKit.spring(response, dampingFraction)
    damping: OnboardingKit.damping(response, dampingFraction)
    epsilon: 0.002
}
