#pragma once

#include "Scheduler.h"
#include "TextInsertion.h"
#include "WindowSystem.h"

#include <QObject>

#include <optional>

class TypingPermission;
class ClipboardService;
class LogSink;
class SyntheticInput;

// Puts text into the window the user was typing in: the text goes on the clipboard
// (marked transient, the old content kept), that window is activated, the program
// waits until it is active, sends Ctrl+V, and puts the old clipboard back once that
// window has read the text.
class InsertionService : public QObject, public TextInsertion {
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
    // Where the clipboard says who reads it, the old content comes back only once the
    // window the paste went to has read the text (a busy machine's editor reads it
    // seconds late), and this long after that read (an editor may ask for a second
    // format) — never before restoreDelay from the decision …
    static constexpr Scheduler::Duration restoreAfterRead{100};
    // … and at the latest this long after the paste's keys, read or not: a terminal
    // or a program that ignores Ctrl+V never reads.
    static constexpr Scheduler::Duration readWait{5000};

    // What the panel says when an insertion is refused (Outcome::ClipboardUnreadable).
    static const QString& refusalText();

    explicit InsertionService(const Services& services, QObject* parent = nullptr);

    Outcome insert(const QString& text, const std::optional<AppWindow>& restoreFocusTo) override;
    bool isUnderway() const override { return m_underway; }

private:
    void waitForActivation(quint64 paste, const AppWindow& window, Scheduler::Duration deadline);
    void pasteWithCtrlV(const AppWindow& window);
    // The restore of the paste `paste`: fixed from the decision where reads cannot be
    // seen, else after the target's read or readWait.
    void scheduleClipboardRestore(quint64 paste, Scheduler::Duration decidedAt);
    void pasteRead(quint64 paste, const QString& reader);
    void restore();
    void log(bool error, const QString& message);

    Services m_services;
    // The paste whose restore is awaited. An earlier one's timers find another number
    // here and do nothing: the later insertion kept the user's snapshot and gives it
    // back itself, after its own paste was read.
    struct Paste {
        quint64 number = 0;
        Scheduler::Duration decidedAt{0};
        bool watched = false;
        bool read = false;
        Scheduler::Handle restore = 0;
    };
    Paste m_paste;
    bool m_underway = false;
};
