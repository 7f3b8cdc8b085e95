/*
 * Answers from the synthetic input's current state, and asks or explains through it when typing is
 * not available.
 */
#include "TypingPermission.h"

#include "LogSink.h"
#include "SyntheticInput.h"

InputTypingPermission::InputTypingPermission(SyntheticInput& input, LogSink& log) : m_input(input), m_log(log) {}

bool InputTypingPermission::isTrusted() const
{
    return m_input.isAvailable();
}

bool InputTypingPermission::promptForAccess()
{
    // Read before the request, so a grant that follows shows only in a later isTrusted().
    const bool trusted = isTrusted();
    if (!trusted) {
        m_input.requestPermission();
        explainOnce();
    }
    return trusted;
}

void InputTypingPermission::showWhereToGrant()
{
    // Where the session has a dialog for it (a portal), that is the place.
    m_input.requestPermission();
    explainOnce();
}

void InputTypingPermission::explainOnce()
{
    if (m_explained)
        return;
    // Both callers share this flag, so each object logs the reason once.
    m_explained = true;
    m_log.log(QStringLiteral("insertion"), LogSink::Level::Error, m_input.unavailableReason());
}
