#include "InsertionService.h"

#include "TypingPermission.h"
#include "ClipboardService.h"
#include "LogSink.h"
#include "SyntheticInput.h"

#include <QCoreApplication>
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

// Format names for the log: a hostile owner may declare a hundred thousand.
QString formatList(const QStringList& formats)
{
    constexpr qsizetype named = 12;
    QString list = formats.mid(0, named).join(QStringLiteral(", "));
    if (formats.size() > named)
        list += QCoreApplication::translate("InsertionService", " і ще %1").arg(formats.size() - named);
    return list;
}

}  // namespace

InsertionService::InsertionService(const Services& services, QObject* parent) : QObject(parent), m_services(services) {}

void InsertionService::log(bool error, const QString& message)
{
    m_services.log.log(QStringLiteral("insertion"), error ? LogSink::Level::Error : LogSink::Level::Default, message);
}

const QString& InsertionService::refusalText()
{
    static const QString text = tr("Вірш не вставлено: програма, з якої ви копіювали, не віддає вміст буфера обміну, "
                                               "тож його не вдалося б повернути. Скопіюйте щось інше або спробуйте ще раз");
    return text;
}

InsertionService::Outcome InsertionService::insert(const QString& text, const std::optional<AppWindow>& restoreFocusTo)
{
    // 1. The text is on the clipboard in every outcome below — unless what the
    //    clipboard holds could not be read: then it is left as it is (it could not be
    //    put back), and nothing is pasted (Ctrl+V would paste the old content).
    if (!m_services.clipboard.copyTransient(text)) {
        log(true, tr("Вміст буфера обміну не вдалося прочитати (%1) — його власник не відповідає. "
                                 "Вірш не вставлено, щоб не втратити ваш буфер")
                      .arg(formatList(m_services.clipboard.lastUnread())));
        return Outcome::ClipboardUnreadable;
    }
    if (!m_services.clipboard.lastUnread().isEmpty())
        log(false, tr("Власник буфера обміну не віддав %1 — ці формати не повернуться, решта повернеться")
                       .arg(formatList(m_services.clipboard.lastUnread())));
    if (const int leftOver = m_services.clipboard.lastLeftOver(); leftOver > 0)
        log(false, tr("Власник буфера обміну пропонує ще %1 форматів понад %2 — їх не збережено, вони не повернуться")
                       .arg(leftOver)
                       .arg(ClipboardService::maxFormatsKept));
    // An earlier paste's restore is this one's now: the snapshot it would give back is
    // kept for this insertion, whose text must not be replaced before it is read.
    m_services.scheduler.cancel(m_paste.restore);
    m_services.clipboard.stopWatchingForPaste();
    m_paste = Paste{m_paste.number + 1};
    // 2. No permission to type: the user pastes by hand.
    if (!m_services.typingPermission.isTrusted()) {
        log(false, tr("Синтетичне введення не дозволено — текст лишається в буфері"));
        m_services.typingPermission.promptForAccess();
        m_services.typingPermission.showWhereToGrant();
        return Outcome::Going;
    }
    // 3. Nobody to give the focus back to.
    if (!restoreFocusTo) {
        log(true, tr("previousApp == nil — нема кому повертати фокус, текст лишається в буфері"));
        return Outcome::Going;
    }
    // 4. Never paste into ourselves.
    if (restoreFocusTo->pid == m_services.windows.ownPid()) {
        log(true, tr("previousApp виявився самим Lampstride — пропускаю вставку, щоб не зациклитись"));
        return Outcome::Going;
    }
    // 5.–8. Activate, then check at once and every 0.02 s until the deadline.
    m_underway = true;
    log(false, tr("Активую %1 (pid %2) і чекаю підтвердження").arg(labelOf(*restoreFocusTo)).arg(restoreFocusTo->pid));
    m_services.windows.activate(*restoreFocusTo);
    const Scheduler::Duration deadline = m_services.scheduler.now() + activationDeadline;
    waitForActivation(m_paste.number, *restoreFocusTo, deadline);
    return Outcome::Going;
}

void InsertionService::waitForActivation(quint64 paste, const AppWindow& window, Scheduler::Duration deadline)
{
    // 0. A later insertion took over the clipboard: its own text is there now.
    if (m_paste.number != paste)
        return;
    // 1. Active: paste.
    if (m_services.windows.isActive(window)) {
        log(false, tr("%1 активний — надсилаю %2 за 50мс")
                       .arg(nameOf(window), PasteKeysRule::name(PasteKeysRule::forWindow(window))));
        pasteWithCtrlV(window);
        return;
    }
    // 2. Out of time: paste anyway.
    if (m_services.scheduler.now() >= deadline) {
        log(true, tr("Не дочекався активації %1 за 0.6с — все одно пробую %2")
                      .arg(nameOf(window), PasteKeysRule::name(PasteKeysRule::forWindow(window))));
        pasteWithCtrlV(window);
        return;
    }
    // 3. Look again shortly; a service that is gone does nothing.
    QPointer<InsertionService> self(this);
    m_services.scheduler.schedule(activationPollInterval, [self, paste, window, deadline] {
        if (self)
            self->waitForActivation(paste, window, deadline);
    });
}

void InsertionService::pasteWithCtrlV(const AppWindow& window)
{
    QPointer<InsertionService> self(this);
    const quint64 paste = m_paste.number;
    m_paste.decidedAt = m_services.scheduler.now();
    m_services.clipboard.noteRestorePending();
    m_services.scheduler.schedule(pasteDelay, [self, paste, window] {
        if (!self || self->m_paste.number != paste)
            return;
        // 1. From the key press on, the target's read of the text is watched for:
        //    reads before it were a clipboard manager's.
        const QString reader = nameOf(window);
        self->m_paste.watched = self->m_services.clipboard.watchForPaste(window, [self, paste, reader] {
            if (self)
                self->pasteRead(paste, reader);
        });
        // 2. The key press; one that could not be sent says so in the log, and nobody
        //    will read: the restore keeps to the fixed time.
        const PasteKeys keys = PasteKeysRule::forWindow(window);
        if (const std::optional<QString> failure = self->m_services.input.postPaste(keys)) {
            self->log(true, tr("%1 не надіслано: %2 — текст лишається в буфері до відновлення")
                                .arg(PasteKeysRule::name(keys), *failure));
            self->m_services.clipboard.stopWatchingForPaste();
            self->m_paste.watched = false;
        }
        // 3. The restore, never before the paste's keys are all out.
        self->m_services.input.whenPasteSent([self, paste] {
            if (self && self->m_paste.number == paste)
                self->scheduleClipboardRestore(paste, self->m_paste.decidedAt);
        });
    });
}

void InsertionService::scheduleClipboardRestore(quint64 paste, Scheduler::Duration decidedAt)
{
    if (m_paste.read)
        return;  // the read came first and timed the restore
    QPointer<InsertionService> self(this);
    const Scheduler::Duration now = m_services.scheduler.now();
    Scheduler::Duration wait;
    if (m_paste.watched) {
        // Read or not, the user's content comes back after readWait.
        wait = readWait;
    } else {
        // Keys sent at once (X11, a virtual keyboard) leave it at 400 ms from the
        // decision; keys sent one by one, 150 ms after the last.
        wait = std::max(decidedAt + restoreDelay - now, restoreAfterKeys);
    }
    m_services.scheduler.cancel(m_paste.restore);
    m_paste.restore = m_services.scheduler.schedule(wait, [self, paste] {
        if (!self || self->m_paste.number != paste)
            return;
        if (self->m_paste.watched && !self->m_paste.read)
            self->log(true, tr("Вірш ніхто не прочитав з буфера обміну за %1 с після Ctrl+V — повертаю ваш буфер")
                                .arg(readWait.count() / 1000));
        self->restore();
    });
}

void InsertionService::pasteRead(quint64 paste, const QString& reader)
{
    if (m_paste.number != paste || m_paste.read)
        return;
    m_paste.read = true;
    const Scheduler::Duration now = m_services.scheduler.now();
    const Scheduler::Duration wait = std::max(m_paste.decidedAt + restoreDelay - now, restoreAfterRead);
    log(false, tr("%1 прочитав вірш — повертаю буфер обміну за %2 мс").arg(reader).arg(wait.count()));
    QPointer<InsertionService> self(this);
    m_services.scheduler.cancel(m_paste.restore);
    m_paste.restore = m_services.scheduler.schedule(wait, [self, paste] {
        if (self && self->m_paste.number == paste)
            self->restore();
    });
}

void InsertionService::restore()
{
    m_paste.restore = 0;
    m_services.clipboard.stopWatchingForPaste();
    m_services.clipboard.restorePreviousIfNeeded();
    m_underway = false;
}
