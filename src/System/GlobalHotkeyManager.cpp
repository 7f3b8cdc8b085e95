/*
 * Ties one named shortcut in the GlobalShortcuts registry to showing or hiding a panel, and turns
 * the registry's answers into log lines and sentences for the user. The constructor declares the
 * shortcut and listens for registration changes, while start() attaches the handler that leads to
 * shortcutActivated(). Where a desktop binding is offered, bindInDesktop() records the consent and
 * then runs start() again. The refusal texts share heldBySentence(), so the holder of a
 * combination is worded alike in all of them. Panel, interceptor, desktop name and binding are
 * optional, and each is checked before use.
 */
#include "GlobalHotkeyManager.h"

#include "Desktop/ConsentedDesktopBinding.h"

#include "LogSink.h"
#include "ShortcutValidator.h"
#include "TextNormalization.h"

GlobalHotkeyManager::GlobalHotkeyManager(GlobalShortcuts& shortcuts, LogSink& log, QObject* parent)
    : QObject(parent), m_shortcuts(shortcuts), m_log(log)
{
    m_shortcuts.declare(shortcutName, defaultShortcut, standInShortcuts);
    connect(&m_shortcuts, &GlobalShortcuts::registrationChanged, this, [this](const QString& name) {
        // The signal carries the name of the shortcut it is about, so changes to other names are
        // dropped here. The log line is written before observers are told.
        if (name == shortcutName) {
            reportRegistration();
            emit registrationChanged();
        }
    });
}

void GlobalHotkeyManager::start()
{
    m_shortcuts.onKeyUp(shortcutName, [this] { shortcutActivated(); });
}

std::optional<QString> GlobalHotkeyManager::desktopBindingOfferedBy() const
{
    if (!m_desktopBinding || !m_desktopBinding->isOffered())
        return std::nullopt;
    return m_desktopBinding->desktopName();
}

void GlobalHotkeyManager::bindInDesktop()
{
    // An empty answer also covers a null binding, so the pointer can be used below without a
    // second check. It makes a repeated call harmless too: once the offer no longer stands,
    // nothing is logged or registered.
    if (!desktopBindingOfferedBy())
        return;
    m_desktopBinding->agree();
    m_log.log(QStringLiteral("hotkey"), LogSink::Level::Default,
              tr("Користувач дозволив прив’язати гарячу клавішу в налаштуваннях %1")
                  .arg(m_desktopBinding->desktopName()));
    // Must follow agree(): the handler is registered again so that registration happens with the
    // consent already given.
    start();
    emit shortcutChanged();
}

GlobalShortcuts::Registration GlobalHotkeyManager::registration() const
{
    return m_shortcuts.registration(shortcutName);
}

GlobalShortcuts::Registration GlobalHotkeyManager::changeShortcut(std::optional<QKeyCombination> shortcut)
{
    const GlobalShortcuts::Registration result = m_shortcuts.setShortcut(shortcutName, shortcut);
    // Emitted whatever the result, so observers hear of a shortcut that was refused as well. With
    // direct connections they run before the caller receives the result.
    emit shortcutChanged();
    return result;
}

void GlobalHotkeyManager::shortcutActivated()
{
    // 1. Every press is logged.
    m_log.log(QStringLiteral("hotkey"), LogSink::Level::Default, tr("Гаряча клавіша спрацювала"));
    // 2. The tour may take the press.
    if (m_intercept && m_intercept())
        return;
    // 3. Toggle the panel; one never shown counts as hidden.
    if (!m_panel)
        return;
    // Visibility is asked of the panel at each press rather than remembered here, so a panel
    // closed by other means still opens on the next press.
    if (m_panel->isVisible()) {
        m_panel->hide();
    } else {
        m_panel->show();
    }
}

QString GlobalHotkeyManager::heldBySentence(QKeyCombination combination) const
{
    // In the words the recorder uses for a combination the desktop holds, inside a
    // sentence: "цю комбінацію вже використовує …".
    // The holder the desktop names comes first; else the desktop, with what it binds there.
    const QString desktop = m_desktopName ? m_desktopName() : QString();
    // A null holder means the registry has no name to give. The desktop is then named, and an
    // unset or empty m_desktopName falls back to ShortcutValidator::desktopName(), which never
    // returns an empty text.
    const std::optional<QString> holder = m_shortcuts.holderOf(combination);
    const QString sentence = holder ? ShortcutValidator::heldBy(*holder)
                                    : ShortcutValidator::heldBy(combination, desktop.isEmpty() ? ShortcutValidator::desktopName({}) : desktop);
    // Only the first letter is lowered, so "Цю комбінацію…" fits after a colon while names such as
    // GNOME later in the sentence keep their capitals.
    return TextNormalization::lowercased(sentence.left(1)) + sentence.mid(1);
}

std::optional<QString> GlobalHotkeyManager::heldElsewhere(QKeyCombination combination)
{
    if (!m_shortcuts.isTakenElsewhere(combination))
        return std::nullopt;
    return heldBySentence(combination);
}

std::optional<QString> GlobalHotkeyManager::refusal() const
{
    const std::optional<QKeyCombination> refused = m_shortcuts.refusedShortcut(shortcutName);
    // (While a new shortcut is being recorded there is nothing to report.)
    if (!refused || registration() == GlobalShortcuts::Registration::Suspended)
        return std::nullopt;
    const QString heldBy = heldBySentence(*refused);
    const QString refusedText = GlobalShortcuts::displayText(*refused);
    const std::optional<QKeyCombination> current = m_shortcuts.shortcut(shortcutName);
    // Active with a different current combination means a substitute is working. With Alt+Space
    // refused and Meta+Alt+B current, the sentence names both. If current equals the refused one,
    // is empty, or the state is not Active, the text below says the shortcut does not work.
    if (registration() == GlobalShortcuts::Registration::Active && current && *current != *refused)
        return tr("%1: %2, тож пошук відкриває %3.").arg(refusedText, heldBy, GlobalShortcuts::displayText(*current));
    return tr("%1 не працює: %2. Оберіть іншу комбінацію в Налаштуваннях (або lampstride --settings).")
        .arg(refusedText, heldBy);
}

void GlobalHotkeyManager::reportRegistration()
{
    const std::optional<QKeyCombination> current = m_shortcuts.shortcut(shortcutName);
    const QString text = current ? GlobalShortcuts::displayText(*current) : QString();
    // Tested before the switch because the state is Active here, which the switch passes over in
    // silence: the shortcut works, but not with the combination that was refused.
    if (const std::optional<QKeyCombination> refused = m_shortcuts.refusedShortcut(shortcutName);
        refused && registration() == GlobalShortcuts::Registration::Active) {
        m_log.log(QStringLiteral("hotkey"), LogSink::Level::Error,
                  tr("Комбінацію %1 уже використовує %2 — пошук відкриває %3")
                      .arg(GlobalShortcuts::displayText(*refused),
                           m_shortcuts.holderOf(*refused).value_or(tr("інша програма")), text));
        return;
    }
    switch (registration()) {
    case GlobalShortcuts::Registration::Taken:
        m_log.log(QStringLiteral("hotkey"), LogSink::Level::Error,
                  tr("Комбінацію %1 уже використовує інша програма — гаряча клавіша не працює").arg(text));
        break;
    case GlobalShortcuts::Registration::Unsupported:
        m_log.log(QStringLiteral("hotkey"), LogSink::Level::Error,
                  tr("Клавішу комбінації %1 не знайдено на цій клавіатурі — гаряча клавіша не працює").arg(text));
        break;
    // Other states, plain Active among them, leave no log line.
    default:
        break;
    }
}
