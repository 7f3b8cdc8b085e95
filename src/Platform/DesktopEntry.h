#pragma once

#include <QString>

// The desktop entry specification's rules for a command line, which autostart entries
// and GNOME's custom shortcuts (run through GLib's desktop-entry launcher) both follow.
namespace DesktopEntry {

// One argument of an Exec line: "%" doubled (it starts a field code, expanded before
// quotes are read), and quoted with ", \, ` and $ escaped where it holds a character
// the rules reserve (a space, a quote, $ …).
QString execArgument(const QString& plain);

}  // namespace DesktopEntry
