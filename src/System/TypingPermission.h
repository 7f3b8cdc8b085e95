#pragma once

class LogSink;
class SyntheticInput;

// Whether the program may type into other programs (the paste's Ctrl+V), as the
// insertion, the tour and the start ask it.
class TypingPermission {
public:
    virtual ~TypingPermission() = default;

    virtual bool isTrusted() const = 0;
    // Asks for it where there is someone to ask; answers the current state.
    virtual bool promptForAccess() = 0;
    // Shows where the user can grant it, and says once why it is needed.
    virtual void showWhereToGrant() = 0;
};

// The permission as the session's synthetic input has it. On X11 that is the XTest
// extension: present means permitted, there is nothing to ask, and its absence is
// logged once; on Wayland it is the portal's permission dialog.
class InputTypingPermission final : public TypingPermission {
public:
    InputTypingPermission(SyntheticInput& input, LogSink& log);

    bool isTrusted() const override;
    bool promptForAccess() override;
    void showWhereToGrant() override;

private:
    void explainOnce();

    SyntheticInput& m_input;
    LogSink& m_log;
    bool m_explained = false;
};
