#pragma once

#include <QLoggingCategory>

// Every log category of the program, in one place: QT_LOGGING_RULES names them
// ("com.lampstride.Lampstride.panel.rows.debug=true"). The first five carry what the
// user's log says through LogSink (info and errors shown); the rest are for whoever
// reads the debug log — a test waits for their lines rather than for a time.
Q_DECLARE_LOGGING_CATEGORY(panelLog)        // com.lampstride.Lampstride.panel
Q_DECLARE_LOGGING_CATEGORY(hotkeyLog)       // ….hotkey
Q_DECLARE_LOGGING_CATEGORY(insertionLog)    // ….insertion
Q_DECLARE_LOGGING_CATEGORY(translationLog)  // ….translation
Q_DECLARE_LOGGING_CATEGORY(otherLog)        // com.lampstride.Lampstride
// The keyboard: the compositor's layouts (info), the X11 keystroke hold (debug).
Q_DECLARE_LOGGING_CATEGORY(keyboardLog)     // ….keyboard
// Where the panel is placed on Wayland (info).
Q_DECLARE_LOGGING_CATEGORY(placementLog)    // ….placement
// Debug only: what the shortcut recorder heard and answered; what the tour shows; when
// the panel takes and loses the keyboard; when a query's rows are in the panel.
Q_DECLARE_LOGGING_CATEGORY(recorderLog)     // ….recorder
Q_DECLARE_LOGGING_CATEGORY(onboardingLog)   // ….onboarding
Q_DECLARE_LOGGING_CATEGORY(panelFocusLog)   // ….panel.focus
Q_DECLARE_LOGGING_CATEGORY(panelRowsLog)    // ….panel.rows
