#pragma once

#include "KeyGrabber.h"

#include <QList>

#include <functional>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

class X11Connection;

// Global shortcuts as passive key grabs on the root window, in four variants each so
// that Caps Lock and Num Lock do not matter. Fires on the release of the shortcut's
// key after its press, whatever modifiers are still down at the release.
class X11KeyGrabber : public KeyGrabber {
    Q_OBJECT

public:
    explicit X11KeyGrabber(X11Connection& connection);

    Result grab(QKeyCombination combination) override;
    void ungrab(QKeyCombination combination) override;
    bool isTakenElsewhere(QKeyCombination combination) override;

    static quint16 modifierMaskFor(Qt::KeyboardModifiers modifiers);
    // Asked at each release: true when the press came while typed keys were being held
    // for the panel, so that the shortcut waits for its turn among them (fire()).
    void setReleaseHeld(std::function<bool()> held) { m_releaseHeld = std::move(held); }
    // The shortcut's turn, when it comes.
    void fire(QKeyCombination combination) { emit released(combination); }

signals:
    // The press that arms a grabbed combination, and the end of its release, once
    // `released` has been handled: the type-ahead hold starts at the press, so that no
    // key typed right after the shortcut reaches another window.
    void armed(xcb_keycode_t key, QKeyCombination combination);
    void releaseHandled();

private:
    struct Grab {
        QKeyCombination combination;
        std::vector<xcb_keycode_t> keycodes;
        quint16 modifiers;
    };

    // Grabs every variant with checked requests; on any refusal undoes the rest.
    Result grabVariants(const Grab& grab);
    void ungrabVariants(const Grab& grab);
    std::optional<Grab> resolve(QKeyCombination combination);
    std::vector<quint16> lockVariants();
    void handleEvent(xcb_generic_event_t* event);

    X11Connection& m_x;
    QList<Grab> m_grabs;
    std::optional<QKeyCombination> m_armed;
    std::function<bool()> m_releaseHeld;
};
