#pragma once

#include "Scheduler.h"
#include "WindowSystem.h"

#include <QObject>

#include <optional>

class TypingPermission;
class ClipboardService;
class LogSink;
class SyntheticInput;

// Puts text into the window the user was typing in: the text goes on the clipboard
// (marked transient, the old content kept), that window is activated, the program
// waits until it is active, sends Ctrl+V, and puts the old clipboard back.
class InsertionService : public QObject {
    Q_OBJECT

public:
    struct Services {
        ClipboardService& clipboard;
        TypingPermission& typingPermission;
        WindowSystem& windows;
        SyntheticInput& input;
        Scheduler& scheduler;
        LogSink& log;
    };

    static constexpr Scheduler::Duration activationDeadline{600};
    static constexpr Scheduler::Duration activationPollInterval{20};
    static constexpr Scheduler::Duration pasteDelay{50};
    static constexpr Scheduler::Duration restoreDelay{400};
    // Where the paste's keys go out one by one (a portal), the restore also waits this
    // long after the last: the editor reads the clipboard only once it has the keys.
    static constexpr Scheduler::Duration restoreAfterKeys{150};

    explicit InsertionService(const Services& services, QObject* parent = nullptr);

    void insert(const QString& text, const std::optional<AppWindow>& restoreFocusTo);

private:
    void waitForActivation(const AppWindow& window, Scheduler::Duration deadline);
    void pasteWithCtrlV();
    void scheduleClipboardRestore(Scheduler::Duration decidedAt);
    void log(bool error, const QString& message);

    Services m_services;
};
