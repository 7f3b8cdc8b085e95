#pragma once

#include "OnboardingController.h"
#include "ShortcutRecorder.h"
#include "TipDemo.h"
#include "TranslationsViewModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickView>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;
class Scheduler;

// What the tour's pages need besides the model: the shortcut recorder of the
// shortcut page, the welcome sentence, the springs, and the tips' demonstrations.
// The pages and their small parts (a spring, an entrance) reach it as the singleton
// OnboardingKit, the one handed to their view's engine.
class OnboardingViewSupport : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingKit)
    QML_SINGLETON
    Q_PROPERTY(ShortcutRecorder* recorder READ recorder CONSTANT)
    Q_PROPERTY(QString welcomeLead READ welcomeLead NOTIFY welcomeLeadChanged)
    // The translations, for the welcome page to offer one when there is none; may be null.
    Q_PROPERTY(TranslationsViewModel* translations READ translations CONSTANT)
    Q_PROPERTY(bool permissionCanBeAsked READ permissionCanBeAsked CONSTANT)
    Q_PROPERTY(bool permissionRemembered READ permissionRemembered CONSTANT)
    Q_PROPERTY(bool trayAvailable READ trayAvailable CONSTANT)
    // The desktop's "reduce animations": elements appear in place instead of moving.
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)
    // The session is Wayland (as the program's back ends were chosen, whatever platform
    // Qt itself was told to use).
    Q_PROPERTY(bool waylandSession READ waylandSession CONSTANT)
    // Whose permission dialog the page pictures: "KDE", "GNOME", or another desktop's
    // name (drawn as GNOME's, the portal's stock dialog).
    Q_PROPERTY(QString desktop READ desktop CONSTANT)

public:
    OnboardingViewSupport(const ShortcutRecorder::Services& recorder, const QString& welcomeLead, Scheduler& scheduler,
                    QObject* parent = nullptr);

    // Hands this to the pages loaded in `engine`, before they load.
    void provideFor(QQmlEngine& engine);
    // The engine's OnboardingKit: what was handed to it (owned by the view, not the engine).
    static OnboardingViewSupport* create(QQmlEngine* engine, QJSEngine*);

    ShortcutRecorder* recorder() { return &m_recorder; }
    QString welcomeLead() const { return m_welcomeLead; }
    TranslationsViewModel* translations() const { return m_translations; }
    // Before the pages load. The welcome sentence then names the translation in use,
    // one added on the welcome page too.
    void setTranslations(TranslationsViewModel* translations);
    // Facts of the desktop the pages speak of, set before the pages load: whether the
    // desktop has a permission dialog to open (X11 has none), and whether a tray
    // shows the program's icon, and whether the desktop remembers a permission given
    // (a portal without restore tokens asks at every start).
    bool permissionCanBeAsked() const { return m_permissionCanBeAsked; }
    bool trayAvailable() const { return m_trayAvailable; }
    bool permissionRemembered() const { return m_permissionRemembered; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }
    bool waylandSession() const { return m_waylandSession; }
    void setWaylandSession(bool wayland) { m_waylandSession = wayland; }
    QString desktop() const { return m_desktop; }
    void setDesktop(const QString& desktop) { m_desktop = desktop; }
    void setDesktopFacts(bool permissionCanBeAsked, bool trayAvailable, bool permissionRemembered = true)
    {
        m_permissionCanBeAsked = permissionCanBeAsked;
        m_trayAvailable = trayAvailable;
        m_permissionRemembered = permissionRemembered;
    }

    // A demonstration of the tips page, owned by (and gone with) `owner`.
    Q_INVOKABLE TipDemo* makeDemo(int kind, QObject* owner);
    // What the demonstrations show (invented lines until set).
    void setDemoTexts(const TipDemoTexts& texts) { m_demoTexts = texts; }
    // Qt Quick's spring parameters for a spring given as (response, damping fraction).
    Q_INVOKABLE double spring(double response, double dampingFraction) const;
    Q_INVOKABLE double damping(double response, double dampingFraction) const;
    // Says what the tour shows, for whoever reads the debug log.
    Q_INVOKABLE void note(const QString& message) const;

signals:
    void welcomeLeadChanged();

private:
    ShortcutRecorder m_recorder;
    QString m_welcomeLead;
    TranslationsViewModel* m_translations = nullptr;
    Scheduler& m_scheduler;
    bool m_permissionCanBeAsked = false;
    bool m_trayAvailable = true;
    bool m_permissionRemembered = true;
    bool m_reduceMotion = false;
    bool m_waylandSession = false;
    QString m_desktop;
    TipDemoTexts m_demoTexts = TipDemoTexts::invented();
};

// The tour's window: 720 × 540, not resizable, centred, the QML tour inside.
class QuickOnboardingWindow : public OnboardingWindow {
    Q_DECLARE_TR_FUNCTIONS(QuickOnboardingWindow)

public:
    struct Services {
        ShortcutRecorder::Services recorder;
        TranslationsViewModel* translations;  // may be null: the welcome page names no translation
        Scheduler& scheduler;
        bool permissionCanBeAsked = false;
        bool trayAvailable = true;
        bool permissionRemembered = true;
        bool reduceMotion = false;
        bool waylandSession = false;
        // The first name of XDG_CURRENT_DESKTOP ("KDE", "GNOME").
        QString desktop = QString();
        // The demonstrations' verses, from the Bible in use.
        TipDemoTexts demoTexts = TipDemoTexts::invented();
    };

    QuickOnboardingWindow(OnboardingModel& model, std::function<void()> onClosed, const Services& services);
    ~QuickOnboardingWindow() override;

    void present() override;
    bool isVisible() const override;
    void fadeOutAndClose() override;

    QQuickView* view() const { return m_view; }

private:
    QPointer<QQuickView> m_view;
};
