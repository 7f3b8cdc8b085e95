#pragma once

#include "KeyGrabber.h"

#include <QString>

#include <optional>

// The shortcut bound as one of GNOME's custom keyboard shortcuts (Settings → Keyboard →
// Custom Shortcuts, kept by GSettings): GNOME runs `lampstride --toggle` at each press,
// which reaches the running program through its single-instance channel, or starts it.
// A combination GNOME already uses (the window menu holds Alt+Space) is refused: GNOME
// would let its own binding win and the custom one would never fire.
class GnomeCustomKeybinding : public KeyGrabber {
public:
    // `command`: the program's own command line, run by GNOME at each press.
    explicit GnomeCustomKeybinding(QString command);

    // Whether GNOME's schema for custom shortcuts is installed.
    static bool isOffered();
    // GNOME's text for a combination ("<Alt>space", "<Super><Alt>b"); empty when the key
    // has no name there.
    static QString acceleratorOf(QKeyCombination combination);
    // A combination from GNOME's text, as GNOME reads it; nothing for what no Qt key is.
    static std::optional<QKeyCombination> combinationOf(const QString& accelerator);
    // The command line that runs `program` with `arguments` as GNOME runs a custom
    // shortcut's command (GLib's desktop-entry rules: "%" codes expanded first, then the
    // line split as a shell would, without a shell): DesktopEntry's rules.
    static QString commandLine(const QString& program, const QStringList& arguments);

    Result grab(QKeyCombination combination) override;
    void ungrab(QKeyCombination combination) override;
    bool isTakenElsewhere(QKeyCombination combination) override;

    static inline const QString bindingPath =
        QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/lampstride/");

private:
    QString m_command;
};
