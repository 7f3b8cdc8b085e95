#pragma once

#include "WindowSystem.h"

#include <QString>

#include <optional>

// Text put into the window the user was typing in, as the panel asks for it.
class TextInsertion {
public:
    // What became of an insertion, for the panel.
    enum class Outcome {
        // Pasted, or on the clipboard for the user to paste (the log says which).
        Going,
        // Nothing done: what the clipboard holds could not be read, so it could not
        // have been given back. The panel stays open and says so.
        ClipboardUnreadable,
    };

    virtual ~TextInsertion() = default;
    virtual Outcome insert(const QString& text, const std::optional<AppWindow>& restoreFocusTo) = 0;
    // From the decision to paste until the user's clipboard is back: a panel opened
    // meanwhile would take the paste's keys and the focus the paste needs.
    virtual bool isUnderway() const = 0;
};
