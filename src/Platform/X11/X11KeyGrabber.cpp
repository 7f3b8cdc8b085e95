/*
 * Turns a key combination into passive grabs on the root window and key events back into signals.
 * A combination is first resolved to key codes and a modifier mask, then grabbed once per key code
 * and lock state; only a fully granted one enters m_grabs, the list that ungrab() and
 * handleEvent() search. Key events arrive through the connection's listener: a matching press sets
 * m_armed, and the release of that key clears it and fires.
 */
#include "X11KeyGrabber.h"

#include "X11KeyboardLayout.h"

#include "Keysyms.h"
#include "X11Connection.h"

#include <QHash>

#include <optional>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Lock and NumLock bits are left out, so an event's state compares equal whatever the locks are.
// Control with Caps Lock on arrives as 0x06; masked with 0x4d it is 0x04, plain Control.
constexpr quint16 relevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

}  // namespace

X11KeyGrabber::X11KeyGrabber(X11Connection& connection) : m_x(connection)
{
    // The listener keeps `this` and the connection has no call to remove it, so the grabber must
    // live as long as events are read.
    m_x.addEventListener([this](xcb_generic_event_t* event) { handleEvent(event); });
}

quint16 X11KeyGrabber::modifierMaskFor(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

std::optional<X11KeyGrabber::Grab> X11KeyGrabber::resolve(QKeyCombination combination)
{
    const quint32 keysym = Keysyms::forKey(combination.key());
    // Grabs come only from here, so the code that sends requests for one can count on a valid
    // connection.
    if (keysym == 0 || !m_x.isValid())
        return std::nullopt;
    const std::vector<quint32> codes = X11KeyboardLayout(m_x).keycodesOrUsPosition(keysym);
    if (codes.empty())
        return std::nullopt;
    return Grab{combination, {codes.begin(), codes.end()}, modifierMaskFor(combination.keyboardModifiers())};
}

// The server matches a grab's modifiers exactly, so each lock state needs its own. With NumLock on
// Mod2 (0x10) these are 0, 0x02, 0x10 and 0x12; with NumLock unmapped, just the first two.
std::vector<quint16> X11KeyGrabber::lockVariants()
{
    const quint16 numLock = m_x.numLockMask();
    std::vector<quint16> variants = {0, XCB_MOD_MASK_LOCK};
    if (numLock) {
        variants.push_back(numLock);
        variants.push_back(numLock | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

KeyGrabber::Result X11KeyGrabber::grabVariants(const Grab& grab)
{
    xcb_connection_t* c = m_x.connection();
    // All requests go out before the first check waits for the server, which saves a round trip
    // per variant.
    std::vector<xcb_void_cookie_t> cookies;
    for (xcb_keycode_t code : grab.keycodes)
        for (quint16 lock : lockVariants())
            cookies.push_back(xcb_grab_key_checked(c, 1, m_x.root(), grab.modifiers | lock, code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    // Each request is checked: a refused grab (BadAccess) means another program holds it.
    bool refused = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            refused = true;
            std::free(error);
        }
    }
    // One refusal undoes the whole set, or the shortcut would work in some lock states only.
    if (refused) {
        ungrabVariants(grab);
        return Result::Taken;
    }
    return Result::Grabbed;
}

void X11KeyGrabber::ungrabVariants(const Grab& grab)
{
    for (xcb_keycode_t code : grab.keycodes)
        for (quint16 lock : lockVariants())
            xcb_ungrab_key(m_x.connection(), code, m_x.root(), grab.modifiers | lock);
    m_x.flush();
}

KeyGrabber::Result X11KeyGrabber::grab(QKeyCombination combination)
{
    const std::optional<Grab> resolved = resolve(combination);
    if (!resolved)
        return Result::Unsupported;
    const Result result = grabVariants(*resolved);
    if (result == Result::Grabbed)
        m_grabs.append(*resolved);
    return result;
}

void X11KeyGrabber::ungrab(QKeyCombination combination)
{
    for (qsizetype i = 0; i < m_grabs.size(); ++i) {
        if (m_grabs[i].combination == combination) {
            ungrabVariants(m_grabs[i]);
            m_grabs.removeAt(i);
            break;
        }
    }
    // Otherwise a combination grabbed again while its key is still down would fire on that
    // release.
    if (m_armed == combination)
        m_armed.reset();
}

// Found out by trying: the grab is made and undone at once. A combination that cannot be resolved
// also gives false.
bool X11KeyGrabber::isTakenElsewhere(QKeyCombination combination)
{
    const std::optional<Grab> resolved = resolve(combination);
    if (!resolved)
        return false;
    if (grabVariants(*resolved) == Result::Taken)
        return true;
    ungrabVariants(*resolved);
    return false;
}

void X11KeyGrabber::handleEvent(xcb_generic_event_t* event)
{
    // The top bit marks events sent by another client; without it both kinds compare alike.
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return;
    const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    for (const Grab& grab : std::as_const(m_grabs)) {
        const bool ourKey = std::find(grab.keycodes.begin(), grab.keycodes.end(), key->detail) != grab.keycodes.end();
        if (!ourKey)
            continue;
        if (type == XCB_KEY_PRESS) {
            // Armed by the press of the whole combination…
            if ((key->state & relevantModifiers) == grab.modifiers && m_armed != grab.combination) {
                // Repeated presses of a held key find the combination armed already and emit
                // nothing.
                m_armed = grab.combination;
                emit armed(key->detail, grab.combination);
            }
        } else if (m_armed == grab.combination) {
            // …fired by the release of its key, even after the modifiers went up.
            m_armed.reset();
            // A held release is not lost: fire() emits it later, while releaseHandled() still
            // follows now.
            if (!m_releaseHeld || !m_releaseHeld())
                emit released(grab.combination);
            emit releaseHandled();
        }
        return;
    }
}
