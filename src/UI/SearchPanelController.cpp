#include "SearchPanelController.h"

#include "BibleDatabase.h"
#include "FreedMemory.h"
#include "InsertionPreferences.h"
#include "LogSink.h"
#include "TextNormalization.h"

#include <QPointer>

#include <utility>

SearchPanelController::SearchPanelController(const SearchPanelServices& stateServices, const Services& services,
                                             QObject* parent)
    : QObject(parent), m_state(stateServices), m_services(services)
{
}

SearchPanelController::~SearchPanelController() = default;

void SearchPanelController::log(const QString& message)
{
    m_services.log.log(QStringLiteral("panel"), LogSink::Level::Default, message);
}

void SearchPanelController::makePanel()
{
    m_window = m_services.makeWindow(*this);
    connect(m_window.get(), &PanelWindow::focusLost, this, &SearchPanelController::hide);
    connect(m_window.get(), &PanelWindow::userMoved, this, [this] {
        if (m_userHasRepositioned)
            return;
        m_userHasRepositioned = true;
        log(tr("Панель пересунуто — далі вона з’являтиметься там, де її залишили"));
    });
    connect(m_window.get(), &PanelWindow::contentHeightChanged, this, &SearchPanelController::adjustHeight);
    QPointer<SearchPanelController> self(this);
    m_window->onKey = [self](const PanelKeyEvent& event) { return self && self->handleKey(event); };
}

void SearchPanelController::adjustHeight(int height)
{
    // The top edge stays; the panel grows and shrinks downwards, always 560 wide.
    const QRect frame = m_window->frame();
    if (height > 0 && height != frame.height())
        m_window->setFrame(QRect(frame.x(), frame.y(), panelWidth, height));
}

void SearchPanelController::centerOnActiveScreen(const QRect& focusedWindow)
{
    const std::optional<QRect> area = m_window->screenArea(focusedWindow);
    if (!area)
        return;
    // Centred, and 15 % of the screen's height above the middle.
    const QRect frame = m_window->frame();
    const int x = area->x() + (area->width() - frame.width()) / 2;
    const int y = area->y() + (area->height() - frame.height()) / 2 - static_cast<int>(area->height() * 0.15);
    m_window->setFrame(QRect(x, y, frame.width(), frame.height()));
}

void SearchPanelController::preload()
{
    if (m_window)
        return;
    makePanel();
    m_window->hide();
}

void SearchPanelController::show()
{
    // 0. A fast writer's shortcut right after Return: the insertion ends first (its
    //    keys reach the editor, the clipboard is the user's again), and what is typed
    //    meanwhile is held for the panel from now on.
    if (m_waitingForInsertion)
        return;
    if (m_services.insertion.isUnderway()) {
        if (!m_window)
            makePanel();
        if (m_services.keystrokes && !m_window->isVisible())
            m_services.keystrokes->hold(m_window->nativeId());
        log(tr("Вставка ще триває — панель з’явиться, щойно вона закінчиться"));
        showAfterInsertion(m_services.scheduler.now() + insertionWaitLimit);
        return;
    }
    showNow();
}

void SearchPanelController::showAfterInsertion(Scheduler::Duration deadline)
{
    QPointer<SearchPanelController> self(this);
    m_waitingForInsertion = m_services.scheduler.schedule(insertionPollInterval, [self, deadline] {
        if (!self)
            return;
        self->m_waitingForInsertion = 0;
        if (self->m_services.insertion.isUnderway() && self->m_services.scheduler.now() < deadline)
            self->showAfterInsertion(deadline);
        else
            self->showNow();
    });
}

void SearchPanelController::showNow()
{
    // 1. Remember the program in front, unless it is this one.
    const std::optional<AppWindow> front = m_services.windows.frontmostWindow();
    if (front && front->pid != m_services.windows.ownPid())
        m_previousApp = front;
    else if (!m_previousApp)
        m_previousApp = front;
    // 2. A reset still pending is called off (the panel shows again within 10 s).
    const bool resetWasPending = m_pendingReset != 0;
    m_services.scheduler.cancel(m_pendingReset);
    m_pendingReset = 0;
    // 3. The window is made at its first showing.
    if (!m_window)
        makePanel();
    // 4. Where the user left it, where it was a moment ago, or centred.
    if (!m_userHasRepositioned && !resetWasPending)
        centerOnActiveScreen(front ? front->frame : QRect());
    // 5. Keys typed from now on wait for the panel.
    if (m_services.keystrokes && !m_window->isVisible())
        m_services.keystrokes->hold(m_window->nativeId());
    m_window->showAndFocus();
}

void SearchPanelController::show(const std::optional<QString>& typing)
{
    // 1. Nothing to type: an ordinary showing.
    if (!typing) {
        show();
        return;
    }
    // 2. Fresh, and therefore centred.
    m_services.scheduler.cancel(m_pendingReset);
    m_pendingReset = 0;
    m_state.reset();
    show();
    // 3.–4. One more character every 55 ms, each prefix assigned whole.
    cancelTyping();
    const qsizetype total = std::max<qsizetype>(TextNormalization::characterCount(*typing), 1);
    typeNext(*typing, 1, total);
}

void SearchPanelController::typeNext(QString text, qsizetype count, qsizetype total)
{
    QPointer<SearchPanelController> self(this);
    m_typingStep = m_services.scheduler.schedule(typingStep, [self, text, count, total] {
        if (!self)
            return;
        self->m_typingStep = 0;
        self->m_state.setQuery(text.left(TextNormalization::offsetOfCharacter(text, count)));
        if (count < total)
            self->typeNext(text, count + 1, total);
    });
}

void SearchPanelController::cancelTyping()
{
    m_services.scheduler.cancel(m_typingStep);
    m_typingStep = 0;
}

void SearchPanelController::hide()
{
    // 1. A query still being typed in stops.
    cancelTyping();
    // 2. The window goes, and any key still held for an insertion is let go.
    if (m_window)
        m_window->hide();
    if (m_services.keystrokes)
        m_services.keystrokes->release();
    // 3.–4. The state is cleared 10 s from now unless the panel shows again first.
    m_services.scheduler.cancel(m_pendingReset);
    QPointer<SearchPanelController> self(this);
    m_pendingReset = m_services.scheduler.schedule(resetDelay, [self] {
        if (!self)
            return;
        self->m_state.reset();
        self->m_pendingReset = 0;
        // The rows of a big answer are gone now, and the verse file's pages they were
        // read from.
        if (BibleDatabase* database = self->m_state.database())
            database->releaseMemory();
        FreedMemory::handBack();
    });
}

void SearchPanelController::toggle()
{
    if (m_waitingForInsertion)
        return;  // already coming
    if (isVisible())
        hide();
    else
        show();
}

void SearchPanelController::activateSelection()
{
    if (const std::optional<QString> text = m_state.activateSelection())
        onInsert(*text);
}

void SearchPanelController::onInsert(const QString& text)
{
    if (!m_services.consumeInsertion || !m_services.consumeInsertion(text)) {
        // Refused with nothing done: the panel stays, saying why, so the user sees it.
        if (m_services.insertion.insert(text, m_previousApp) == TextInsertion::Outcome::ClipboardUnreadable) {
            m_state.setNotice(InsertionService::refusalText());
            return;
        }
    }
    hide();
}

void SearchPanelController::flashNotice(const QString& text)
{
    // Said for a moment; the rows and the selection stay as they were.
    m_state.setNotice(text);
    m_services.scheduler.cancel(m_noticeFades);
    QPointer<SearchPanelController> self(this);
    m_noticeFades = m_services.scheduler.schedule(flashedNoticeTime, [self, text] {
        if (!self)
            return;
        self->m_noticeFades = 0;
        if (self->m_state.notice() == text)
            self->m_state.setNotice(QString());
    });
}

void SearchPanelController::switchVerseNumbers()
{
    m_longPressFired = true;
    const bool numbers = !m_services.preferences.includeVerseNumbers();
    m_services.preferences.setIncludeVerseNumbers(numbers);
    log(tr("Довге утримання '=' — перемкнув формат номерів віршів"));
    flashNotice(numbers ? tr("Номери віршів: з номерами (і надалі)")
                        : tr("Номери віршів: без номерів (і надалі)"));
}

void SearchPanelController::releaseEquals()
{
    m_equalsReleasing = 0;
    m_equalsDown = false;
    m_longPressDue = false;
    m_services.scheduler.cancel(m_longPress);
    m_longPress = 0;
    if (m_longPressFired)
        m_longPressFired = false;
    else
        m_state.appendToQuery(QStringLiteral("="));
}

bool SearchPanelController::handleKey(const PanelKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                                       | Qt::MetaModifier | Qt::KeypadModifier);
    const bool press = event.type == PanelKeyEvent::Type::Press;

    // Ctrl+C: copy the selection, never into the field.
    if (press && event.key == PanelKey::C && m == Qt::ControlModifier) {
        log(tr("Ctrl+C перехоплено — копіюю вибраний результат"));
        if (m_state.copySelectedToClipboard())
            flashNotice(copiedNotice());
        return true;
    }

    // "=": a short press types it on release, a long one switches verse numbers.
    if (event.key == PanelKey::Equal && !m) {
        // Auto-repeat (on X11 also its synthetic releases) changes nothing.
        if (event.isAutoRepeat)
            return true;
        // A press right after a release is the key repeating, where the server's
        // repeat came as a release and a press that were not marked as such (Xfce
        // repeats after 500 ms, the long press's own threshold).
        if (press && m_equalsReleasing) {
            m_services.scheduler.cancel(m_equalsReleasing);
            m_equalsReleasing = 0;
            // The threshold passed while this repeat's release waited: the hold is long.
            if (std::exchange(m_longPressDue, false))
                switchVerseNumbers();
            return true;
        }
        // A second press without a release is the key repeating too.
        if (press && m_equalsDown)
            return true;
        if (press) {
            m_equalsDown = true;
            m_longPressFired = false;
            m_longPressDue = false;
            m_services.scheduler.cancel(m_longPress);
            QPointer<SearchPanelController> self(this);
            m_longPress = m_services.scheduler.schedule(longPressThreshold, [self] {
                if (!self)
                    return;
                self->m_longPress = 0;
                // A release waits to be told from a repeat: the key may have been let go
                // before the threshold (a tap) or be repeating (a hold). Its press decides.
                if (self->m_equalsReleasing)
                    self->m_longPressDue = true;
                else
                    self->switchVerseNumbers();
            });
            return true;
        }
        // A release without its press (the press went to another window) is not a tap.
        if (!m_equalsDown || m_equalsReleasing)
            return true;
        // Counted once no press follows at once (see above).
        QPointer<SearchPanelController> self(this);
        m_equalsReleasing = m_services.scheduler.schedule(repeatGap, [self] {
            if (self)
                self->releaseEquals();
        });
        return true;
    }

    if (!press)
        return false;
    const bool inChapter = m_state.hasContext();
    const Qt::KeyboardModifiers commandClass = m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = m & Qt::ShiftModifier;
    switch (event.key) {
    case PanelKey::Down:
    case PanelKey::Up: {
        if (commandClass)
            return false;
        const int delta = event.key == PanelKey::Down ? 1 : -1;
        if (inChapter) {
            m_state.moveContext(delta, shift);
            return true;
        }
        m_state.moveSelection(delta, shift);
        return true;
    }
    // Return with any modifier; Escape closes the menu, else leaves the chapter, else
    // clears the field.
    case PanelKey::Return:
        activateSelection();
        return true;
    case PanelKey::Escape:
        if (m_window && m_window->closeMenu())
            return true;
        if (inChapter)
            m_state.exitContext();
        else
            m_state.reset();
        return true;
    case PanelKey::Left:
        if (inChapter && !commandClass && !shift) {
            m_state.exitContext();
            return true;
        }
        return false;
    case PanelKey::Right:
        if (!inChapter && !commandClass && !shift && m_window && m_window->isCaretAtEndOfQuery())
            return m_state.enterContext();
        return false;
    default:
        return false;
    }
}
