#pragma once

#include "KeyGrabber.h"

#include <QString>

#include <memory>

class SettingsStore;

// Global shortcuts in a Wayland session, where a client cannot grab keys: the desktop
// binds them. Where the desktop lets a program do that for the user (KDE's shortcut
// service, GNOME's custom shortcuts), the shortcut goes there once the user agreed —
// asked in the tour and in Settings, remembered — since it changes the desktop's own
// settings. Until then, and where the desktop offers nothing, the combination stands
// as chosen and the user binds `lampstride --toggle` to it; the toggle then arrives
// through the single-instance channel instead of a key release.
class ConsentedDesktopBinding : public KeyGrabber {
public:
    static inline const QString agreedKey = QStringLiteral("com.lampstride.desktopShortcutAgreed");

    // `desktop`: the desktop's binding, or none; `desktopName` as the user knows it.
    ConsentedDesktopBinding(std::unique_ptr<KeyGrabber> desktop, QString desktopName, SettingsStore& store);

    // The desktop can bind the shortcut, and the user has not agreed yet.
    bool isOffered() const { return m_desktop && !agreed(); }
    // The shortcut goes to the desktop.
    bool binds() const { return m_desktop && agreed(); }
    bool agreed() const;
    // Remembered; the caller registers the shortcut again for it to reach the desktop.
    void agree();
    const QString& desktopName() const { return m_desktopName; }

    Result grab(QKeyCombination combination) override;
    void ungrab(QKeyCombination combination) override;
    bool isTakenElsewhere(QKeyCombination combination) override;
    std::optional<QString> holderOf(QKeyCombination combination) override;

private:
    std::unique_ptr<KeyGrabber> m_desktop;
    QString m_desktopName;
    SettingsStore& m_store;
};
