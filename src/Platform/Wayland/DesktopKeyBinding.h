#pragma once

#include "KeyGrabber.h"

// Global shortcuts in a Wayland session: a client cannot grab keys there. The desktop
// binds the combination to `lampstride --toggle` (its own shortcut settings, or a
// compositor binding), so the combination stands as chosen and the toggle arrives
// through the single-instance channel instead of a key release.
class DesktopKeyBinding : public KeyGrabber {
public:
    Result grab(QKeyCombination) override { return Result::Grabbed; }
    void ungrab(QKeyCombination) override {}
    bool isTakenElsewhere(QKeyCombination) override { return false; }
};
