#pragma once

#include "SyntheticInput.h"

#include <QCoreApplication>
#include <QString>

struct wl_display;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

// Ctrl+V through the virtual-keyboard protocol of wlroots compositors (sway,
// Hyprland, …), on a Wayland connection of its own.
//
// One keyboard is made at the start and kept for the whole run, with a keymap of its
// own (evdev key codes, US letters), so "v" is there whatever the user's layout, and
// the seat always has this keyboard: a keyboard made for each paste would make clients
// (re)bind their wl_keyboard in answer to it, and keys sent before they have are lost.
class WaylandVirtualKeyboard : public SyntheticInput {
    Q_DECLARE_TR_FUNCTIONS(WaylandVirtualKeyboard)

public:
    WaylandVirtualKeyboard();
    ~WaylandVirtualKeyboard() override;

    bool isAvailable() override;
    std::optional<QString> postPaste(PasteKeys keys) override;
    QString unavailableReason() const override
    {
        return tr("вставляти нічим: %1 — вірш лишається в буфері обміну, вставте його Ctrl+V").arg(m_problem);
    }

    QString description() override
    {
        return isAvailable() ? tr("Ctrl+V — віртуальна клавіатура Wayland")
                             : tr("Ctrl+V надіслати нічим (%1) — вірш лишатиметься в буфері обміну").arg(m_problem);
    }

private:
    bool uploadKeymap();
    void key(quint32 evdevCode, bool pressed);

    wl_display* m_display = nullptr;
    wl_seat* m_seat = nullptr;
    zwp_virtual_keyboard_manager_v1* m_manager = nullptr;
    zwp_virtual_keyboard_v1* m_keyboard = nullptr;
    quint32 m_controlMask = 0;
    quint32 m_shiftMask = 0;
    quint32 m_time = 0;
    QString m_problem;
};
