import QtQuick

// The panel's colours by role, from the desktop's palette.
QtObject {
    property SystemPalette palette: SystemPalette { colorGroup: SystemPalette.Active }
    readonly property color primary: palette.windowText
    // Faded text is no fainter than 4.5:1 against the panel, in light and dark palettes
    // and over anything behind it (the contrast test measures it).
    readonly property color secondary: Qt.rgba(primary.r, primary.g, primary.b, 0.74)
    readonly property color tertiary: Qt.rgba(primary.r, primary.g, primary.b, 0.6)
    readonly property color accent: palette.highlight
    readonly property color selection: Qt.rgba(accent.r, accent.g, accent.b, 0.15)
    readonly property color divider: Qt.rgba(primary.r, primary.g, primary.b, 0.12)
    readonly property color background: palette.window
    // How much of the panel's background covers what is behind it, where a compositor
    // would let it show through: all of it. With no blur behind the panel, even 3 % let
    // the document's lines be read through the query and the verses.
    readonly property real panelOpacity: 1.0
}
