#pragma once

class LogSink;
class SyntheticInput;

// Whether the program may type into other programs (the paste's Ctrl+V). On X11
// that is the XTest extension: present means permitted, there is nothing to ask, and
// its absence is logged once; on Wayland it is the portal's permission dialog.
class TypingPermission {
public:
    TypingPermission(SyntheticInput& input, LogSink& log);

    bool isTrusted() const;
    // Nothing to ask on X11; answers the current state.
    bool promptForAccess();
    // Shows where the user can grant it (the portal's dialog), and says once why it is needed.
    void showWhereToGrant();

private:
    void explainOnce();

    SyntheticInput& m_input;
    LogSink& m_log;
    bool m_explained = false;
};
