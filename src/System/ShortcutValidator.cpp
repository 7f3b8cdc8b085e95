/*
 * Judges whether a key combination may serve as a global shortcut and words the objection for the
 * user. problem() runs its rules in order and returns the first objection, or nothing if the
 * combination passes. It relies on the key classifiers for the exceptions and on heldBy() for
 * conflicts, which adds the feature from systemFeatureName() when one is known. The functions keep
 * no state between calls; desktopName() reads the environment each time.
 */
#include "ShortcutValidator.h"

#include "GlobalShortcuts.h"

#include <QCoreApplication>
#include <QSet>

namespace ShortcutValidator {
namespace {

// Ctrl, Alt and Meta stand where a shortcut needs a "real" modifier (Shift does not);
// Shift joins them when two combinations are compared.
constexpr Qt::KeyboardModifiers commandClass = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// Masking with this drops flags such as the keypad one, which would otherwise make equal
// combinations look different.
constexpr Qt::KeyboardModifiers fullMask = commandClass | Qt::ShiftModifier;

}  // namespace

bool isNonPrintingKey(Qt::Key key)
{
    static const QSet<Qt::Key> keys = {
        Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Delete,
        Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
        Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Enter,
    };
    return keys.contains(key);
}

bool isFunctionKey(Qt::Key key)
{
    // Relies on Qt numbering the function keys consecutively. Both ends are included, so F20
    // passes and F21 does not.
    return key >= Qt::Key_F1 && key <= Qt::Key_F20;
}

std::optional<QString> systemFeatureName(QKeyCombination shortcut)
{
    // Modifiers are compared for equality below, not for containment: Meta+Space matches,
    // Ctrl+Meta+Space does not. Print is the exception and matches with any modifiers.
    const Qt::KeyboardModifiers m = shortcut.keyboardModifiers() & fullMask;
    const Qt::Key key = shortcut.key();
    // What desktops on Linux commonly bind; the first match wins.
    if (key == Qt::Key_Space && m == Qt::AltModifier)
        return QCoreApplication::translate("ShortcutValidator", "меню вікна");
    if (key == Qt::Key_Space && (m == Qt::MetaModifier || m == Qt::ControlModifier))
        return QCoreApplication::translate("ShortcutValidator", "перемикання мови введення");
    if (key == Qt::Key_Tab && (m == Qt::AltModifier || m == (Qt::AltModifier | Qt::ShiftModifier)))
        return QCoreApplication::translate("ShortcutValidator", "перемикання вікон");
    if (key == Qt::Key_F2 && m == Qt::AltModifier)
        return QCoreApplication::translate("ShortcutValidator", "запуск програм");
    if (key == Qt::Key_Print)
        return QCoreApplication::translate("ShortcutValidator", "знімки екрана");
    if (key == Qt::Key_Up && m == Qt::MetaModifier)
        return QCoreApplication::translate("ShortcutValidator", "розгортання вікна");
    return std::nullopt;
}

QString heldBy(QKeyCombination taken, const QString& desktopName)
{
    QString message = QCoreApplication::translate("ShortcutValidator", "Цю комбінацію вже використовує ") + desktopName;
    // Alt+Space with the desktop name "GNOME" gives "Цю комбінацію вже використовує GNOME (меню
    // вікна)". A combination not in the table gets no brackets. There is no full stop, as callers
    // place the text inside longer sentences.
    if (const std::optional<QString> feature = systemFeatureName(taken))
        message += QStringLiteral(" (") + *feature + u')';
    return message;
}

QString heldBy(const QString& holder)
{
    return QCoreApplication::translate("ShortcutValidator", "Цю комбінацію вже використовує ") + holder;
}

std::optional<QString> problem(QKeyCombination shortcut, const QList<QKeyCombination>& systemShortcuts,
                               const QString& desktopName)
{
    const Qt::KeyboardModifiers m = shortcut.keyboardModifiers();
    // Shift is left out on purpose. Shift+A leaves this empty and fails rule 1, while Alt+Shift+A
    // leaves just Alt and so meets rule 3 like Alt+A. Ctrl+Alt+A leaves two modifiers and passes
    // rule 3.
    const Qt::KeyboardModifiers c = m & commandClass;
    const bool functionKey = isFunctionKey(shortcut.key());
    const auto name = [](Qt::KeyboardModifier modifier) { return GlobalShortcuts::modifierName(modifier); };

    // 1. A real modifier is needed (function keys may stand alone).
    if (!c && !functionKey)
        return QCoreApplication::translate("ShortcutValidator", "Додайте хоча б одну з клавіш %1, %2 або %3.")
            .arg(name(Qt::ControlModifier), name(Qt::AltModifier), name(Qt::MetaModifier));
    // 2. Held by the desktop: the first match names it.
    for (const QKeyCombination& taken : systemShortcuts) {
        // XOR leaves the modifiers in which the two differ, and the mask ignores those that do not
        // count. Ctrl+Alt+T against Ctrl+T leaves Alt, so there is no match; the same modifiers
        // leave zero. This runs before the Alt rule, so a held Alt+letter is reported with its
        // holder.
        if (taken.key() == shortcut.key() && !((m ^ taken.keyboardModifiers()) & fullMask))
            return heldBy(taken, desktopName) + u'.';
    }
    // 3. Alt with a character key is the key of a menu or a typed character.
    if (!isNonPrintingKey(shortcut.key()) && !functionKey && c == Qt::AltModifier)
        return QCoreApplication::translate("ShortcutValidator", "%1 з літерою чи цифрою друкує спецсимвол — оберіть іншу, наприклад із %2.")
            .arg(name(Qt::AltModifier), name(Qt::MetaModifier));
    // 4. Nothing against it.
    return std::nullopt;
}

QString desktopName(const QString& windowManagerName)
{
    // The variable may list several names separated by colons, and the first is used:
    // "ubuntu:GNOME" gives "ubuntu". Unset or blank gives an empty text and moves on to the window
    // manager's name, then to a general phrase, so messages always have something to name.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').value(0).trimmed();
    if (!desktop.isEmpty())
        return desktop;
    if (!windowManagerName.isEmpty())
        return windowManagerName;
    return QCoreApplication::translate("ShortcutValidator", "інша програма");
}

}  // namespace ShortcutValidator
