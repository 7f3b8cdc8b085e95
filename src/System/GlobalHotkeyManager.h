#pragma once

#include "GlobalShortcuts.h"

class ConsentedDesktopBinding;

#include <QObject>

#include <functional>

class LogSink;

// The one system-wide shortcut, `toggleSearchPanel` (Alt+Space unless the user chose
// another): on its release the panel opens or closes, unless the tour wants the press.
class GlobalHotkeyManager : public QObject {
    Q_OBJECT

public:
    static inline const QString shortcutName = QStringLiteral("toggleSearchPanel");
    static inline const QKeyCombination defaultShortcut{Qt::AltModifier, Qt::Key_Space};
    // Used in turn, unstored, while another program holds the default and the user never
    // chose a shortcut (the window menu holds Alt+Space on most desktops); the tour offers
    // the same two. Combinations desktops rarely take.
    static inline const QList<QKeyCombination> standInShortcuts{
        QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_B),
        QKeyCombination(Qt::MetaModifier | Qt::ControlModifier | Qt::AltModifier, Qt::Key_B)};

    // What the handler toggles: the search panel.
    class Panel {
    public:
        virtual ~Panel() = default;
        virtual bool isVisible() const = 0;
        virtual void show() = 0;
        virtual void hide() = 0;
    };

    GlobalHotkeyManager(GlobalShortcuts& shortcuts, LogSink& log, QObject* parent = nullptr);

    // Null: the shortcut toggles nothing.
    void setPanel(Panel* panel) { m_panel = panel; }
    // Offered every press first; true means the tour consumed it.
    void setInterceptor(std::function<bool()> intercept) { m_intercept = std::move(intercept); }
    // The desktop's name for messages about combinations it holds.
    void setDesktopName(std::function<QString()> desktopName) { m_desktopName = std::move(desktopName); }

    // Where the desktop binds shortcuts for programs once the user agrees (Wayland:
    // KDE's shortcut service, GNOME's custom shortcuts); null where no desktop can.
    void setDesktopBinding(ConsentedDesktopBinding* binding) { m_desktopBinding = binding; }
    // The desktop's name while its offer stands; nothing once agreed, or where none can.
    std::optional<QString> desktopBindingOfferedBy() const;
    // The user's yes: remembered, and the shortcut registered again, now in the desktop.
    void bindInDesktop();

    // Registers the key-up handler; a combination another program holds is logged.
    void start();
    // A press of the shortcut: from the key grab, or from the desktop's own binding
    // (`lampstride --toggle`, where the program cannot grab keys).
    void shortcutActivated();
    GlobalShortcuts& shortcuts() { return m_shortcuts; }
    GlobalShortcuts::Registration registration() const;

    // Stores a new shortcut (or none) and tells every observer.
    GlobalShortcuts::Registration changeShortcut(std::optional<QKeyCombination> shortcut);

    // What the user should know when another program holds the configured combination:
    // which one works instead, or that none does and where to choose one. Nothing
    // while the configured shortcut works (or none is set).
    std::optional<QString> refusal() const;

    // Why `combination` cannot be the shortcut ("цю комбінацію вже використовує …"),
    // where another program holds it; nothing where it could be taken (our own grab
    // of it included).
    std::optional<QString> heldElsewhere(QKeyCombination combination);

signals:
    void shortcutChanged();
    void registrationChanged();

private:
    void reportRegistration();
    // "цю комбінацію вже використовує …" (inside a sentence), naming this desktop.
    QString heldBySentence(QKeyCombination combination) const;

    GlobalShortcuts& m_shortcuts;
    LogSink& m_log;
    Panel* m_panel = nullptr;
    std::function<bool()> m_intercept;
    std::function<QString()> m_desktopName;
    ConsentedDesktopBinding* m_desktopBinding = nullptr;
};
