#pragma once

#include "KeyboardLayout.h"
#include "QtWaylandQueue.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <memory>

struct wl_keyboard;
struct wl_seat;
struct xkb_context;
struct xkb_keymap;

// The compositor's keymap, through a keyboard of our own on Qt's connection; the
// compositor sends the map again when the user's layouts change.
//
// Lessons:
// - Waiting for the compositor at each showing of the panel cost 8 ms (KWin) to 14 ms
//   (Mutter; 26 at worst) on the thread that draws the panel, while the compositor is
//   busy mapping it. So the map is waited for once, at first use; after that, what
//   the compositor sent is only picked up from the queue, which costs nothing.
// - That keyboard also receives every key typed into the program's windows, and a
//   private queue keeps its events until it is dispatched: it is drained at each
//   showing of the panel and each key looked up, so what waits there is at most what
//   was typed in Settings or the tour since.
// - A request the bound version lacks is a protocol error, which ends Qt's connection
//   and with it the program: the seat's release came in version 5, the keyboard's in 3.
//
// Mutter and KWin hand every client the session's one keymap, all the user's layouts
// in it. wlroots (sway) hands over the map of the keyboard typed on last, and none
// before any was: right after a virtual keyboard typed, its map, which may carry no
// layout names. Where no map came, keys fall back to Qt's own and to the US positions.
class WaylandKeyboardLayout final : public KeyboardLayout {
    Q_DECLARE_TR_FUNCTIONS(WaylandKeyboardLayout)

public:
    WaylandKeyboardLayout();
    ~WaylandKeyboardLayout() override;
    WaylandKeyboardLayout(const WaylandKeyboardLayout&) = delete;
    WaylandKeyboardLayout& operator=(const WaylandKeyboardLayout&) = delete;

    // The map waited for the first time; later, a map the compositor sent since taken
    // in (and the keys that wait drained).
    void reread() override;

    quint32 baseKeysym(quint32 keycode) override;
    std::vector<quint32> keycodes(quint32 keysym) override;

private:
    friend struct WaylandKeyboardLayoutListeners;

    // The map as it stands: waited for at first use, then what came since.
    xkb_keymap* current();
    void connectOnce();
    void keyboardOffered(bool offered);
    void adopt(const QByteArray& text);

    bool m_connected = false;
    std::unique_ptr<QtWaylandQueue> m_connection;
    wl_seat* m_seat = nullptr;
    uint32_t m_seatVersion = 0;
    wl_keyboard* m_keyboard = nullptr;
    bool m_noKeyboard = false;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    QString m_said;
};
