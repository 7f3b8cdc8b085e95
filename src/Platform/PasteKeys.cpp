/*
 * Chooses the paste shortcut for a window by looking up its class in a fixed set of terminal
 * names, and turns that choice into text. The set is built on the first call and reused
 * afterwards.
 */
#include "PasteKeys.h"

#include <QSet>

namespace PasteKeysRule {

PasteKeys forWindow(const AppWindow& window)
{
    // Classes as the terminals set them, lower-cased. Left out: xterm and urxvt, which
    // bind no key to the clipboard by default (Ctrl+Shift+V types a literal ^V there
    // too).
    static const QSet<QString> terminals = {
        QStringLiteral("gnome-terminal"),     QStringLiteral("gnome-terminal-server"),
        QStringLiteral("org.gnome.terminal"), QStringLiteral("kgx"),
        QStringLiteral("org.gnome.console"),  QStringLiteral("org.gnome.ptyxis"),
        QStringLiteral("konsole"),            QStringLiteral("org.kde.konsole"),
        QStringLiteral("yakuake"),            QStringLiteral("xfce4-terminal"),
        QStringLiteral("tilix"),              QStringLiteral("com.gexperts.tilix"),
        QStringLiteral("terminator"),         QStringLiteral("alacritty"),
        QStringLiteral("kitty"),              QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("foot"),               QStringLiteral("footclient"),
        QStringLiteral("st"),                 QStringLiteral("st-256color"),
        QStringLiteral("lxterminal"),         QStringLiteral("mate-terminal"),
        QStringLiteral("qterminal"),          QStringLiteral("terminology"),
        QStringLiteral("sakura"),             QStringLiteral("guake"),
        QStringLiteral("tilda"),              QStringLiteral("cool-retro-term"),
        QStringLiteral("deepin-terminal"),    QStringLiteral("roxterm"),
        QStringLiteral("com.raggesilver.blackbox"), QStringLiteral("com.mitchellh.ghostty"),
    };
    // The set holds lower-case names, so the class is lowered before the lookup: "Konsole" becomes
    // "konsole" and gets Ctrl+Shift+V. The whole class must match, so "konsole-beta" gets Ctrl+V,
    // as does an empty class. An entry added with a capital letter would never match.
    return terminals.contains(window.className.toLower()) ? PasteKeys::CtrlShiftV : PasteKeys::CtrlV;
}

QString name(PasteKeys keys)
{
    // Any value other than CtrlShiftV is named Ctrl+V, so a further enum value needs its own case
    // here.
    return keys == PasteKeys::CtrlShiftV ? QStringLiteral("Ctrl+Shift+V") : QStringLiteral("Ctrl+V");
}

}  // namespace PasteKeysRule
