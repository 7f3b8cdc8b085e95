/*
 * Ties named shortcuts to grabs of real key combinations and calls a name's handler when its
 * combination is released. The entries live in one hash by name, while the user's choice lives in
 * the settings store and is read again at each registration. Changes of shortcut, handler or
 * suspension let go of the old grab where there is one and then go through registerCurrent, which
 * settles the combination and the state. A name grabs nothing until onKeyUp has given it a
 * handler, so declare comes first.
 */
#include "GlobalShortcuts.h"

#include "SettingsStore.h"

#include <QKeySequence>

GlobalShortcuts::GlobalShortcuts(KeyGrabber& grabber, SettingsStore& store, QObject* parent)
    : QObject(parent), m_grabber(grabber), m_store(store)
{
    connect(&m_grabber, &KeyGrabber::released, this, &GlobalShortcuts::released);
}

QString GlobalShortcuts::storageKey(const QString& name)
{
    return QStringLiteral("com.lampstride.shortcut.") + name;
}

void GlobalShortcuts::declare(const QString& name, QKeyCombination defaultShortcut,
                              const QList<QKeyCombination>& standIns)
{
    // Only records the values; a grab already held stays as it is until the next registration.
    m_entries[name].defaultShortcut = defaultShortcut;
    m_entries[name].standIns = standIns;
}

bool GlobalShortcuts::isChosen(const QString& name) const
{
    return m_store.stringValue(storageKey(name)).has_value();
}

std::optional<QKeyCombination> GlobalShortcuts::shortcut(const QString& name) const
{
    // value() returns a fresh Entry for an unknown name, so asking never adds one to the hash.
    if (const std::optional<QKeyCombination> standIn = m_entries.value(name).standIn)
        return standIn;
    return configuredShortcut(name);
}

std::optional<QKeyCombination> GlobalShortcuts::refusedShortcut(const QString& name) const
{
    return m_entries.value(name).refused;
}

QKeyCombination GlobalShortcuts::defaultShortcut(const QString& name) const
{
    return m_entries.value(name).defaultShortcut;
}

std::optional<QKeyCombination> GlobalShortcuts::configuredShortcut(const QString& name) const
{
    const std::optional<QString> stored = m_store.stringValue(storageKey(name));
    if (!stored)
        return defaultShortcut(name);
    if (stored->isEmpty())
        return std::nullopt;
    // A stored text that is not one combination reads as the default.
    const QKeySequence sequence = QKeySequence::fromString(*stored, QKeySequence::PortableText);
    // "Ctrl+K, Ctrl+C" counts as two combinations and so reads as the default.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return defaultShortcut(name);
    return sequence[0];
}

GlobalShortcuts::Registration GlobalShortcuts::setShortcut(const QString& name, std::optional<QKeyCombination> shortcut)
{
    // The old grab goes before the new one is made, because registerCurrent overwrites the record
    // of what is grabbed and the old combination could then no longer be released.
    unregister(name);
    m_store.setString(storageKey(name),
                      shortcut ? QKeySequence(*shortcut).toString(QKeySequence::PortableText) : QString());
    registerCurrent(name);
    return registration(name);
}

GlobalShortcuts::Registration GlobalShortcuts::onKeyUp(const QString& name, std::function<void()> handler)
{
    m_entries[name].handler = std::move(handler);
    unregister(name);
    registerCurrent(name);
    return registration(name);
}

void GlobalShortcuts::suspend(const QStringList& names)
{
    for (const QString& name : names) {
        // The stored shortcut is untouched, so resume can grab it again. While suspended,
        // setShortcut still stores a new choice, but registerCurrent stops at the flag and grabs
        // nothing.
        unregister(name);
        m_entries[name].suspended = true;
        setRegistration(name, Registration::Suspended);
    }
}

void GlobalShortcuts::resume(const QStringList& names)
{
    for (const QString& name : names) {
        m_entries[name].suspended = false;
        registerCurrent(name);
    }
}

GlobalShortcuts::Registration GlobalShortcuts::registration(const QString& name) const
{
    return m_entries.value(name).registration;
}

bool GlobalShortcuts::isTakenElsewhere(QKeyCombination combination)
{
    // Our own grab of the same combination is not "another program".
    for (const Entry& entry : std::as_const(m_entries))
        if (entry.grabbed == combination)
            return false;
    return m_grabber.isTakenElsewhere(combination);
}

void GlobalShortcuts::registerCurrent(const QString& name)
{
    Entry& entry = m_entries[name];
    entry.standIn.reset();
    entry.refused.reset();
    if (entry.suspended) {
        setRegistration(name, Registration::Suspended);
        return;
    }
    if (!entry.handler) {
        setRegistration(name, Registration::Inactive);
        return;
    }
    const std::optional<QKeyCombination> current = configuredShortcut(name);
    if (!current) {
        setRegistration(name, Registration::Cleared);
        return;
    }
    switch (m_grabber.grab(*current)) {
    case KeyGrabber::Result::Grabbed:
        // Records what was really grabbed: unregister gives back exactly this, and released finds
        // the entry by it, even if the stored text has changed since.
        entry.grabbed = current;
        setRegistration(name, Registration::Active);
        break;
    case KeyGrabber::Result::Taken:
        entry.refused = current;
        // The default is taken and the user never chose: the first free stand-in.
        if (!isChosen(name)) {
            for (const QKeyCombination& standIn : std::as_const(entry.standIns)) {
                if (m_grabber.grab(standIn) == KeyGrabber::Result::Grabbed) {
                    entry.grabbed = standIn;
                    entry.standIn = standIn;
                    setRegistration(name, Registration::Active);
                    return;
                }
            }
        }
        setRegistration(name, Registration::Taken);
        break;
    case KeyGrabber::Result::Unsupported:
        setRegistration(name, Registration::Unsupported);
        break;
    }
}

void GlobalShortcuts::unregister(const QString& name)
{
    Entry& entry = m_entries[name];
    if (entry.grabbed) {
        m_grabber.ungrab(*entry.grabbed);
        entry.grabbed.reset();
    }
}

void GlobalShortcuts::setRegistration(const QString& name, Registration registration)
{
    m_entries[name].registration = registration;
    // Sent at every registration, even when the state is the same as before, since the combination
    // in effect may have changed.
    emit registrationChanged(name);
}

void GlobalShortcuts::released(QKeyCombination combination)
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->grabbed == combination && it->handler) {
            // A handler may call onKeyUp for its own name, which would destroy the stored function
            // while it runs; the copy keeps it alive.
            const std::function<void()> handler = it->handler;  // may change the entries
            handler();
            // The iterator may be invalid after the handler, so the loop must not go on.
            return;
        }
    }
}

QString GlobalShortcuts::displayText(QKeyCombination combination)
{
    return QKeySequence(combination).toString(QKeySequence::NativeText);
}

QString GlobalShortcuts::modifierName(Qt::KeyboardModifier modifier)
{
    // Qt writes "Ctrl+" and friends; the name is that text without its "+".
    QString text = QKeySequence(QKeyCombination(modifier, Qt::Key_A)).toString(QKeySequence::NativeText);
    // "Ctrl+A" gives "Ctrl". The letter A is there because its own text holds no "+".
    return text.left(text.lastIndexOf(u'+'));
}

QStringList GlobalShortcuts::keycapParts(QKeyCombination combination)
{
    // 1. The modifiers, in the order the display text writes them (Ctrl+Alt+J).
    const Qt::KeyboardModifier order[] = {Qt::MetaModifier, Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier};
    QStringList parts;
    QStringList names;
    for (Qt::KeyboardModifier modifier : order) {
        names.append(modifierName(modifier) + u'+');
        if (combination.keyboardModifiers() & modifier)
            parts.append(modifierName(modifier));
    }
    // 2. The display text without its leading modifiers: the key.
    QString rest = displayText(combination);
    // Passes repeat until none drops a prefix, so the order in which the text writes its modifiers
    // does not matter. The size check leaves at least the key: "Ctrl++" ends as "+", which
    // splitting the text at "+" would lose.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (const QString& prefix : names) {
            if (rest.startsWith(prefix) && rest.size() > prefix.size()) {
                rest = rest.mid(prefix.size());
                dropped = true;
            }
        }
    }
    if (!rest.isEmpty())
        parts.append(rest);
    return parts;
}
