pragma Singleton
import QtQuick

// The tour's colours and faces: the desktop's palette by role, and the tour's own.
QtObject {
    property SystemPalette palette: SystemPalette { colorGroup: SystemPalette.Active }

    function alpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }
    // WCAG's relative luminance, and a fill darkened until white words on it stand out
    // 4.5:1 (a desktop's accent is often too light for that: Adwaita's blue gave 3.7:1).
    function luminance(c) {
        const channel = v => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
    }
    function underWhite(c) {
        let fill = c
        for (let i = 0; i < 40 && 1.05 / (luminance(fill) + 0.05) < 4.6; ++i)
            fill = Qt.darker(fill, 1.06)
        return fill
    }

    readonly property color primary: palette.windowText
    // Faded text, and the coloured words of warnings, stand out at least 4.5:1 from the
    // window in light and dark palettes (the contrast test measures them).
    readonly property color secondary: alpha(primary, 0.74)
    readonly property color tertiary: alpha(primary, 0.6)
    readonly property color quaternary: alpha(primary, 0.24)
    readonly property color accent: palette.highlight
    // What white words stand on: the primary buttons.
    readonly property color accentFill: underWhite(accent)
    // The accent as the colour of words (links): dark enough on a light window.
    readonly property color accentText: dark ? accent : Qt.darker(accent, 1.45)
    readonly property color window: palette.window
    readonly property color controlBackground: palette.base
    readonly property color textBackground: palette.base

    readonly property bool dark: palette.window.hslLightness < 0.5
    readonly property color success: dark ? Qt.rgba(0.36, 0.82, 0.48, 1) : Qt.rgba(0.11, 0.48, 0.23, 1)
    readonly property color green: Qt.rgba(0.2, 0.78, 0.35, 1)
    readonly property color orange: dark ? Qt.rgba(1.0, 0.69, 0.25, 1) : Qt.rgba(0.6, 0.31, 0.0, 1)
    readonly property color red: dark ? Qt.rgba(1.0, 0.48, 0.45, 1) : Qt.rgba(0.75, 0.15, 0.16, 1)
    readonly property color glyphStart: Qt.rgba(0.23, 0.48, 1.0, 1)
    readonly property color glyphEnd: Qt.rgba(0.48, 0.36, 1.0, 1)
    readonly property var confetti: [
        Qt.rgba(0.23, 0.48, 1.0, 1), Qt.rgba(0.48, 0.36, 1.0, 1), Qt.rgba(1.0, 0.83, 0.35, 1),
        Qt.rgba(0.19, 0.76, 0.36, 1), Qt.rgba(1.0, 0.42, 0.6, 1), Qt.rgba(0.35, 0.78, 0.98, 1)
    ]

    // A serif text face for the mock documents.
    readonly property string serif: "DejaVu Serif"
}
