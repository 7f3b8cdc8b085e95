#pragma once

#include "KeystrokeHold.h"
#include "Scheduler.h"

#include <QKeyCombination>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

class X11Connection;

// Takes the whole keyboard (an active grab on the root window) while the panel comes
// up; every key event meanwhile is kept and, once the panel has the focus, replayed
// in order through XTest, so it reaches the panel as if typed there. The hold ends
// when the server reports the panel as the focus window (asked every 5 ms, which
// does not depend on how a toolkit reads focus events during a grab), and never
// outlasts a second and a half from the moment a window claims it.
//
// A fast writer presses the shortcut again among the keys held (Return, the shortcut,
// the next reference): the keys up to it are replayed and the rest is held again. The
// shortcut does not fire when pressed; it has its turn once the panel has taken the
// keys before it (and hidden, after their Return), or after shortcutTurnLimit, and the
// panel it opens claims the rest.
class X11KeystrokeHold : public KeystrokeHold {
public:
    // The longest a claimed hold lasts (a panel waits for an insertion before it shows),
    // and the longest a shortcut among the held keys waits for the panel to hide.
    static constexpr Scheduler::Duration claimedLimit{1500};
    static constexpr Scheduler::Duration shortcutTurnLimit{300};

    X11KeystrokeHold(X11Connection& connection, Scheduler& scheduler);

    // Starts holding before it is known for which window: at the press of the
    // shortcut, whose own key is not held (it belongs to the shortcut).
    void begin(xcb_keycode_t shortcutKey = 0, QKeyCombination combination = {});
    // Called when a shortcut pressed among the held keys has its turn.
    void onShortcutTurn(std::function<void(QKeyCombination)> turn) { m_shortcutTurn = std::move(turn); }
    void hold(quint64 window) override;
    void release() override;
    // Ends a hold that no window claimed (the shortcut did not open the panel).
    void releaseUnclaimed();
    // Whether the shortcut just released was pressed while keys were held: it then
    // takes its turn among them (asked once per release).
    bool takeHeldShortcut() { return std::exchange(m_shortcutHeld, false); }
    // Lets the keys `send` fakes reach the focused window although the keyboard is held
    // (a paste still going out when the next shortcut was pressed): the grab is let go
    // for them alone, with the server held so no one else's requests come between.
    void letThrough(const std::function<void()>& send);

private:
    struct Key {
        uint8_t type;  // 0: the shortcut `combination`, pressed with this key
        xcb_keycode_t code;
        QKeyCombination combination = {};
    };
    // Lets the keyboard go, replays the held keys up to the first shortcut among them,
    // and holds the rest again; that shortcut, or nothing when none was held.
    std::optional<QKeyCombination> replayUpToShortcut();
    void shortcutTurn();
    // Ends the hold after `limit` (said in the debug log as `why`), in place of any
    // earlier limit.
    void releaseAfter(Scheduler::Duration limit, const char* why);
    void drainSoon();
    // Focus named on a window being hidden is not the panel's.
    bool isViewable(xcb_window_t window);
    void handleEvent(xcb_generic_event_t* event);
    void pollFocus();

    X11Connection& m_x;
    Scheduler& m_scheduler;
    bool m_holding = false;
    Scheduler::Handle m_timeout = 0;
    Scheduler::Handle m_poll = 0;
    xcb_window_t m_target = XCB_NONE;
    xcb_keycode_t m_shortcutKey = 0;
    bool m_shortcutHeld = false;
    // The shortcut whose keys before it were replayed, waiting for its turn.
    std::optional<QKeyCombination> m_shortcutWaiting;
    Scheduler::Handle m_turnTimer = 0;
    std::function<void(QKeyCombination)> m_shortcutTurn;
    std::vector<Key> m_keys;
};
