#pragma once

#include <QtGlobal>

#include <functional>

// Who asks this program for the clipboard it owns, where the session says (X11 names
// the requesting window): so the paste's own read can be told from a clipboard
// manager's, which reads every new clipboard as soon as it is set.
class ClipboardRequests {
public:
    virtual ~ClipboardRequests() = default;
    // Calls `read` once, the first time the program that owns `window` asks for the
    // text or an image; a later call replaces the watch.
    virtual void watch(quint32 window, std::function<void()> read) = 0;
    virtual void stop() = 0;
};
