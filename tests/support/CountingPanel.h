#pragma once

#include "GlobalHotkeyManager.h"

// A panel the shortcut toggles, counting its showings and hidings.
struct CountingPanel : GlobalHotkeyManager::Panel {
    bool isVisible() const override { return visible; }
    void show() override
    {
        visible = true;
        ++shows;
    }
    void hide() override
    {
        visible = false;
        ++hides;
    }

    bool visible = false;
    int shows = 0;
    int hides = 0;
};
