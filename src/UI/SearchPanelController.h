#pragma once

#include "GlobalHotkeyManager.h"
#include "InsertionService.h"
#include "KeystrokeHold.h"
#include "PanelWindow.h"
#include "Scheduler.h"
#include "SearchPanelState.h"
#include "WindowSystem.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class InsertionPreferences;
class LogSink;

// Owns the floating panel: one window for the whole run, shown over the program the
// user works in (which it remembers for the insertion), centred unless the user moved
// it, hidden on focus loss or after an insertion, reset 10 s after hiding; and the
// panel's keys, every one of them, before the view sees them.
class SearchPanelController : public QObject, public GlobalHotkeyManager::Panel {
    Q_OBJECT

public:
    static constexpr int panelWidth = 560;
    static constexpr int cornerRadius = 16;
    static constexpr int initialHeight = 90;
    static constexpr Scheduler::Duration resetDelay{10'000};
    static constexpr Scheduler::Duration longPressThreshold{500};
    static constexpr Scheduler::Duration typingStep{55};
    // "Скопійовано" after Ctrl+C, and the verse numbers' state after a long "=", stay
    // this long.
    static constexpr Scheduler::Duration flashedNoticeTime{1500};
    // A release of "=" followed by a press within this gap is the key repeating.
    static constexpr Scheduler::Duration repeatGap{40};
    static QString copiedNotice() { return tr("Скопійовано"); }
    // A showing asked for while an insertion is under way waits for it, looking this
    // often, and this long at most (an insertion nobody reads ends only after 5 s; its
    // paste keys are out long before this).
    static constexpr Scheduler::Duration insertionPollInterval{10};
    static constexpr Scheduler::Duration insertionWaitLimit{900};

    struct Services {
        WindowSystem& windows;
        Scheduler& scheduler;
        LogSink& log;
        InsertionPreferences& preferences;
        // Builds the panel window around the view (once).
        std::function<std::unique_ptr<PanelWindow>(SearchPanelController&)> makeWindow;
        // Inserts text into a window (the insertion service), or says why it did not.
        TextInsertion& insertion;
        // The tour may take an insertion.
        std::function<bool(const QString&)> consumeInsertion;
        // Optional: keeps keystrokes typed before the panel has the keyboard.
        KeystrokeHold* keystrokes = nullptr;
    };

    SearchPanelController(const SearchPanelServices& stateServices, const Services& services, QObject* parent = nullptr);
    ~SearchPanelController() override;

    SearchPanelState& state() { return m_state; }
    InsertionPreferences& preferences() { return m_services.preferences; }
    PanelWindow* window() const { return m_window.get(); }
    const std::optional<AppWindow>& previousApp() const { return m_previousApp; }
    bool userHasRepositioned() const { return m_userHasRepositioned; }
    bool isVisible() const override { return m_window && m_window->isVisible(); }

    void preload();
    void show() override;
    void show(const std::optional<QString>& typing);
    void hide() override;
    void toggle();
    // Return (or a click) on the selection: its text inserted, or a book or history
    // row's text put in the field.
    void activateSelection();
    // The view's confirmed selection.
    void onInsert(const QString& text);
    // Keys of the panel before the view sees them; true consumes, false leaves the key
    // to the query field.
    bool handleKey(const PanelKeyEvent& event);

private:
    void makePanel();
    // The showing proper, once no insertion is under way.
    void showNow();
    void showAfterInsertion(Scheduler::Duration deadline);
    void flashNotice(const QString& text);
    void releaseEquals();
    // The long press of "=": the verse numbers switched, for good.
    void switchVerseNumbers();
    // Centred on the screen that shows the focused window.
    void centerOnActiveScreen(const QRect& focusedWindow);
    void adjustHeight(int height);
    void typeNext(QString text, qsizetype count, qsizetype total);
    void cancelTyping();
    void log(const QString& message);

    SearchPanelState m_state;
    Services m_services;
    Scheduler::Handle m_waitingForInsertion = 0;
    Scheduler::Handle m_noticeFades = 0;
    Scheduler::Handle m_equalsReleasing = 0;
    std::unique_ptr<PanelWindow> m_window;
    std::optional<AppWindow> m_previousApp;
    Scheduler::Handle m_pendingReset = 0;
    Scheduler::Handle m_typingStep = 0;
    Scheduler::Handle m_longPress = 0;
    bool m_longPressFired = false;
    // The threshold passed while a release waited to be told from a repeat: the
    // hold goes on (a press comes) or it ended before the threshold (none does).
    bool m_longPressDue = false;
    bool m_equalsDown = false;
    bool m_userHasRepositioned = false;
};
