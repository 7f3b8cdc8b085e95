#include "LaunchSequence.h"

void LaunchSequence::run() const
{
    // 1. The shortcut is live from here on (also while the tour shows).
    startHotkey();
    // 2. The panel exists, hidden, before the first press.
    preloadPanel();
    // 3. First start: the tour, and nothing more.
    if (shouldShowOnboarding()) {
        showOnboarding();
        return;
    }
    // 4. Otherwise only the permission question.
    promptForAccess();
}
