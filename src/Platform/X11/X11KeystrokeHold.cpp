#include "X11KeystrokeHold.h"

#include "X11Connection.h"

#include <xcb/xtest.h>

#include "LogCategories.h"

#include <algorithm>
#include <cstdlib>

// The hold's lines are debug: QT_LOGGING_RULES="com.lampstride.Lampstride.keyboard.debug=true" shows them.
X11KeystrokeHold::X11KeystrokeHold(X11Connection& connection, Scheduler& scheduler)
    : m_x(connection), m_scheduler(scheduler)
{
    m_x.addEventListener([this](xcb_generic_event_t* event) { handleEvent(event); });
}

void X11KeystrokeHold::hold(quint64 window)
{
    begin();
    if (!m_holding || m_target != XCB_NONE)
        return;
    m_target = static_cast<xcb_window_t>(window);
    qCDebug(keyboardLog) << "hold: until window" << m_target << "has the focus";
    // The window may wait for an insertion to end before it shows.
    releaseAfter(claimedLimit, "the window did not take the keyboard in time");
    pollFocus();
}

void X11KeystrokeHold::releaseUnclaimed()
{
    if (m_holding && m_target == XCB_NONE) {
        qCDebug(keyboardLog) << "hold: nobody claimed it";
        release();
    }
}

void X11KeystrokeHold::begin(xcb_keycode_t shortcutKey, QKeyCombination combination)
{
    if (m_holding) {
        if (shortcutKey == 0)
            return;  // a window claiming the hold
        // The shortcut once more while keys are held: it takes its turn among them.
        qCDebug(keyboardLog) << "hold: the shortcut among the held keys";
        m_shortcutKey = shortcutKey;
        m_keys.push_back(Key{0, shortcutKey, combination});
        m_shortcutHeld = true;
        return;
    }
    if (!m_x.isValid())
        return;
    xcb_connection_t* c = m_x.connection();
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, m_x.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    // Another program holding the keyboard: type-ahead goes where it would anyway.
    m_holding = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    qCDebug(keyboardLog) << "hold: grab status" << (reply ? reply->status : -1);
    std::free(reply);
    if (!m_holding)
        return;
    m_keys.clear();
    m_target = XCB_NONE;
    m_shortcutKey = shortcutKey;
    m_shortcutHeld = false;
    m_shortcutWaiting.reset();
    releaseAfter(Scheduler::Duration(1000), "a second is over");
}

void X11KeystrokeHold::releaseAfter(Scheduler::Duration limit, const char* why)
{
    // A hold never outlasts its limit, whatever else waits.
    m_scheduler.cancel(m_timeout);
    m_timeout = m_scheduler.schedule(limit, [this, why] {
        m_timeout = 0;
        qCDebug(keyboardLog) << "hold:" << why;
        release();
    });
}

void X11KeystrokeHold::pollFocus()
{
    m_poll = 0;
    if (!m_holding)
        return;
    xcb_connection_t* c = m_x.connection();
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    xcb_window_t window = focus ? focus->focus : XCB_NONE;
    std::free(focus);
    for (int depth = 0; depth < 16 && window != XCB_NONE && window != m_x.root(); ++depth) {
        if (window == m_target && isViewable(window)) {
            qCDebug(keyboardLog) << "hold: the window has the focus";
            release();
            return;
        }
        window = m_x.parent(window);
    }
    m_poll = m_scheduler.schedule(Scheduler::Duration(5), [this] { pollFocus(); });
}

bool X11KeystrokeHold::isViewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(m_x.connection(), xcb_get_window_attributes(m_x.connection(), window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

void X11KeystrokeHold::release()
{
    if (!m_holding)
        return;
    // Asked while a shortcut waits: the panel took the keys before it and hid. Its turn
    // comes from the event loop, once the hiding has reached the server (until then the
    // server may still name the hidden panel as the focus).
    if (m_shortcutWaiting) {
        m_scheduler.cancel(m_turnTimer);
        m_turnTimer = m_scheduler.schedule(Scheduler::Duration(20), [this] {
            m_turnTimer = 0;
            shortcutTurn();
        });
        return;
    }
    m_scheduler.cancel(m_timeout);
    m_scheduler.cancel(m_poll);
    m_timeout = 0;
    m_poll = 0;
    m_target = XCB_NONE;
    m_shortcutWaiting = replayUpToShortcut();
    if (m_shortcutWaiting) {
        // Its turn once the panel hid (release() again), or soon in any case: keys
        // before it that did not end in a Return leave the panel up, and the shortcut
        // then closes it.
        m_turnTimer = m_scheduler.schedule(shortcutTurnLimit, [this] {
            m_turnTimer = 0;
            shortcutTurn();
        });
        return;
    }
    m_holding = false;
}

void X11KeystrokeHold::shortcutTurn()
{
    m_scheduler.cancel(m_turnTimer);
    m_turnTimer = 0;
    const std::optional<QKeyCombination> shortcut = std::exchange(m_shortcutWaiting, std::nullopt);
    if (!shortcut)
        return;
    qCDebug(keyboardLog) << "hold: the shortcut's turn";
    // The panel it opens claims what is still held; a showing that does not claim it
    // (the shortcut closed the panel) lets it go.
    releaseAfter(claimedLimit, "the rest was not claimed in time");
    if (m_shortcutTurn)
        m_shortcutTurn(*shortcut);
    if (m_holding && m_target == XCB_NONE)
        release();
}

std::optional<QKeyCombination> X11KeystrokeHold::replayUpToShortcut()
{
    xcb_connection_t* c = m_x.connection();
    // Nobody else's requests between the end of the hold and the replay: a key typed
    // in that moment would otherwise overtake the ones held.
    xcb_grab_server(c);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    // Keys the server sent before the ungrab may still be on their way: collect them.
    m_x.sync();
    const auto shortcut = std::find_if(m_keys.begin(), m_keys.end(), [](const Key& key) { return key.type == 0; });
    const std::vector<Key> now(m_keys.begin(), shortcut);
    qCDebug(keyboardLog) << "release: replaying" << now.size() << "key events"
                         << (shortcut != m_keys.end() ? "and the shortcut" : "");
    // The server ignores a press of a key it already counts as down: a key pressed
    // during the hold and not yet let go is first released, so that the replay runs
    // from the state the keys had when the hold began.
    xcb_query_keymap_reply_t* keymap = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    std::vector<bool> released(256, false);
    for (const Key& key : now) {
        const bool down = keymap && (keymap->keys[key.code / 8] & (1 << (key.code % 8)));
        if (down && !released[key.code]) {
            xcb_test_fake_input(c, XCB_KEY_RELEASE, key.code, XCB_CURRENT_TIME, m_x.root(), 0, 0, 0);
            released[key.code] = true;
        }
    }
    std::free(keymap);
    for (const Key& key : now)
        xcb_test_fake_input(c, key.type, key.code, XCB_CURRENT_TIME, m_x.root(), 0, 0, 0);
    bool stillHeld = false;
    std::optional<QKeyCombination> waiting;
    const bool shortcutHeld = shortcut != m_keys.end();
    if (shortcutHeld)
        waiting = shortcut->combination;
    m_keys.erase(m_keys.begin(), shortcutHeld ? shortcut + 1 : m_keys.end());
    if (shortcutHeld) {
        // What follows the shortcut is held again, for the panel it opens.
        xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
            c, xcb_grab_keyboard(c, 0, m_x.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
        stillHeld = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        qCDebug(keyboardLog) << "hold: the rest held again:" << stillHeld;
    }
    if (!stillHeld) {
        // (A grab refused: what is left goes where the focus is, as typed.)
        for (const Key& key : m_keys)
            if (key.type != 0)
                xcb_test_fake_input(c, key.type, key.code, XCB_CURRENT_TIME, m_x.root(), 0, 0, 0);
        m_keys.clear();
        m_holding = false;
        waiting.reset();
    }
    xcb_ungrab_server(c);
    m_x.flush();
    drainSoon();
    return waiting;
}

void X11KeystrokeHold::drainSoon()
{
    // Events that came while a reply was awaited wait in the connection's queue, where
    // the socket's notifier does not see them: read them from the event loop.
    m_scheduler.schedule(Scheduler::Duration(0), [this] { m_x.sync(); });
}

void X11KeystrokeHold::letThrough(const std::function<void()>& send)
{
    if (!m_holding) {
        send();
        return;
    }
    xcb_connection_t* c = m_x.connection();
    xcb_grab_server(c);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    send();
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, m_x.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    xcb_ungrab_server(c);
    m_x.flush();
    drainSoon();
    qCDebug(keyboardLog) << "hold: keys let through, grab again:" << grabbed;
    if (!grabbed)
        release();
}

void X11KeystrokeHold::handleEvent(xcb_generic_event_t* event)
{
    if (!m_holding)
        return;
    const uint8_t type = event->response_type & 0x7f;
    // The shortcut's own key, up to its release, belongs to the shortcut.
    if ((type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) && m_shortcutKey
        && reinterpret_cast<xcb_key_press_event_t*>(event)->detail == m_shortcutKey) {
        if (type == XCB_KEY_RELEASE)
            m_shortcutKey = 0;
        return;
    }
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
        qCDebug(keyboardLog) << "held" << (type == XCB_KEY_PRESS ? "press" : "release")
                             << reinterpret_cast<xcb_key_press_event_t*>(event)->detail;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
        m_keys.push_back(Key{type, reinterpret_cast<xcb_key_press_event_t*>(event)->detail});
}
