#pragma once

#include "WindowSystem.h"

// The keys that paste into a window. Terminals keep Ctrl+V for the program running in
// them (a shell reads it as "insert the next key literally" and waits) and paste with
// Ctrl+Shift+V.
enum class PasteKeys { CtrlV, CtrlShiftV };

namespace PasteKeysRule {

// By the window's class (X11's WM_CLASS, a Wayland app id where the desktop names it):
// a terminal known to paste with Ctrl+Shift+V gets it; every other window, and one
// whose class is not known, Ctrl+V.
PasteKeys forWindow(const AppWindow& window);

// "Ctrl+V" or "Ctrl+Shift+V", for the log.
QString name(PasteKeys keys);

}  // namespace PasteKeysRule
