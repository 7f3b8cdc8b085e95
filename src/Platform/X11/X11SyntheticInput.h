#pragma once

#include "Scheduler.h"
#include "SyntheticInput.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

class X11Connection;
class X11KeystrokeHold;

// Ctrl+V through the XTest extension.
class X11SyntheticInput : public SyntheticInput {
    Q_DECLARE_TR_FUNCTIONS(X11SyntheticInput)

public:
    // `hold`, when given, keeps the user's keys for the panel: the paste's keys are let
    // through it.
    X11SyntheticInput(X11Connection& connection, Scheduler& scheduler, X11KeystrokeHold* hold = nullptr);

    bool isAvailable() override;
    std::optional<QString> postPaste(PasteKeys keys) override;

    // How long a key code bound to "v" for a paste keeps that meaning: long enough
    // for the target to read the new keyboard map before it reads the key press.
    static constexpr Scheduler::Duration spareKeyLifetime{1000};

private:
    // A key code that types "v" in some group of the keyboard map. A layout without
    // any Latin group (Ukrainian alone) has none: then a key code that types nothing
    // is bound to "v" for a moment, and the old (empty) meaning put back afterwards.
    std::optional<xcb_keycode_t> keyForV();
    std::optional<xcb_keycode_t> freeKeycode();
    void unbindSpareKey();

    X11Connection& m_x;
    Scheduler& m_scheduler;
    X11KeystrokeHold* m_hold;
    xcb_keycode_t m_spareKey = 0;
    Scheduler::Handle m_unbind = 0;
};
