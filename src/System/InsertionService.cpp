#include "InsertionService.h"

#include "TypingPermission.h"
#include "ClipboardService.h"
#include "LogSink.h"
#include "SyntheticInput.h"

#include <QPointer>

#include <algorithm>

namespace {

// The window's name for the log: its title, else its class, else "?".
QString labelOf(const AppWindow& window)
{
    if (!window.name.isEmpty())
        return window.name;
    return window.className.isEmpty() ? QStringLiteral("?") : window.className;
}

QString nameOf(const AppWindow& window)
{
    return window.name.isEmpty() ? QStringLiteral("?") : window.name;
}

}  // namespace

InsertionService::InsertionService(const Services& services, QObject* parent) : QObject(parent), m_services(services) {}

void InsertionService::log(bool error, const QString& message)
{
    m_services.log.log(QStringLiteral("insertion"), error ? LogSink::Level::Error : LogSink::Level::Default, message);
}

void InsertionService::insert(const QString& text, const std::optional<AppWindow>& restoreFocusTo)
{
    // 1. The text is on the clipboard in every outcome below — unless what the
    //    clipboard holds could not be read whole: then it is left as it is (it could
    //    not be put back), and nothing is pasted (Ctrl+V would paste the old content).
    if (!m_services.clipboard.copyTransient(text)) {
        log(true, QStringLiteral("Вміст буфера обміну не вдалося прочитати повністю (%1) — його власник не відповідає. "
                                 "Вірш не вставлено, щоб не втратити ваш буфер; скопіюйте щось інше або спробуйте ще раз")
                      .arg(m_services.clipboard.lastUnread().join(QStringLiteral(", "))));
        return;
    }
    // 2. No permission to type: the user pastes by hand.
    if (!m_services.typingPermission.isTrusted()) {
        log(false, QStringLiteral("Синтетичне введення не дозволено — текст лишається в буфері"));
        m_services.typingPermission.promptForAccess();
        m_services.typingPermission.showWhereToGrant();
        return;
    }
    // 3. Nobody to give the focus back to.
    if (!restoreFocusTo) {
        log(true, QStringLiteral("previousApp == nil — нема кому повертати фокус, текст лишається в буфері"));
        return;
    }
    // 4. Never paste into ourselves.
    if (restoreFocusTo->pid == m_services.windows.ownPid()) {
        log(true, QStringLiteral("previousApp виявився самим Lampstride — пропускаю вставку, щоб не зациклитись"));
        return;
    }
    // 5.–8. Activate, then check at once and every 0.02 s until the deadline.
    log(false, QStringLiteral("Активую %1 (pid %2) і чекаю підтвердження").arg(labelOf(*restoreFocusTo)).arg(restoreFocusTo->pid));
    m_services.windows.activate(*restoreFocusTo);
    const Scheduler::Duration deadline = m_services.scheduler.now() + activationDeadline;
    waitForActivation(*restoreFocusTo, deadline);
}

void InsertionService::waitForActivation(const AppWindow& window, Scheduler::Duration deadline)
{
    // 1. Active: paste.
    if (m_services.windows.isActive(window)) {
        log(false, QStringLiteral("%1 активний — надсилаю Ctrl+V за 50мс").arg(nameOf(window)));
        pasteWithCtrlV();
        return;
    }
    // 2. Out of time: paste anyway.
    if (m_services.scheduler.now() >= deadline) {
        log(true, QStringLiteral("Не дочекався активації %1 за 0.6с — все одно пробую Ctrl+V").arg(nameOf(window)));
        pasteWithCtrlV();
        return;
    }
    // 3. Look again shortly; a service that is gone does nothing.
    QPointer<InsertionService> self(this);
    m_services.scheduler.schedule(activationPollInterval, [self, window, deadline] {
        if (self)
            self->waitForActivation(window, deadline);
    });
}

void InsertionService::pasteWithCtrlV()
{
    // 1. The key press shortly after the decision; a press that could not be sent
    //    says so in the log.
    QPointer<InsertionService> self(this);
    const Scheduler::Duration decidedAt = m_services.scheduler.now();
    m_services.clipboard.noteRestorePending();
    m_services.scheduler.schedule(pasteDelay, [self, decidedAt] {
        if (!self)
            return;
        if (const std::optional<QString> failure = self->m_services.input.postPaste())
            self->log(true, QStringLiteral("Ctrl+V не надіслано: %1 — текст лишається в буфері до відновлення").arg(*failure));
        // 2. The restore is timed from the decision, whether or not the press landed —
        //    but never before the paste's keys are all out.
        self->m_services.input.whenPasteSent([self, decidedAt] {
            if (self)
                self->scheduleClipboardRestore(decidedAt);
        });
    });
}

void InsertionService::scheduleClipboardRestore(Scheduler::Duration decidedAt)
{
    ClipboardService& clipboard = m_services.clipboard;
    const Scheduler::Duration now = m_services.scheduler.now();
    // Keys sent at once (X11, a virtual keyboard) leave it at 400 ms from the decision.
    const Scheduler::Duration wait = std::max(decidedAt + restoreDelay - now, restoreAfterKeys);
    m_services.scheduler.schedule(wait, [&clipboard] { clipboard.restorePreviousIfNeeded(); });
}
