#include "QuickOnboardingWindow.h"

#include "FreedMemory.h"
#include "QmlModule.h"
#include "Springs.h"
#include "TipDemo.h"

#include <QGuiApplication>
#include <QPalette>
#include "LogCategories.h"
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QSize windowSize(720, 540);

// Tells the owner about every close, however it came about.
class OnboardingQuickView : public QQuickView {
public:
    std::function<void()> onClosed;

protected:
    bool event(QEvent* event) override
    {
        // A theme changed while the tour is open (its pages follow the palette by
        // themselves; the window's own colour is set here).
        if (event->type() == QEvent::ApplicationPaletteChange)
            setColor(QGuiApplication::palette().color(QPalette::Window));
        const bool closing = event->type() == QEvent::Close;
        const bool handled = QQuickView::event(event);
        if (closing && onClosed) {
            // The owner may delete the window object that holds this view.
            const std::function<void()> closed = std::move(onClosed);
            onClosed = nullptr;
            closed();
        }
        return handled;
    }
};

// Where an engine keeps its tour's support until the pages first ask for OnboardingKit.
constexpr const char* supportProperty = "lampstride.onboardingKit";

const char* stepName(int step)
{
    static const char* names[] = {"welcome", "permission", "hotkey", "practice", "tips", "done"};
    return step >= 0 && step < OnboardingModel::stepCount ? names[step] : "?";
}

}  // namespace

OnboardingViewSupport::OnboardingViewSupport(const ShortcutRecorder::Services& recorder, const QString& welcomeLead,
                                 Scheduler& scheduler, QObject* parent)
    : QObject(parent), m_recorder(recorder), m_welcomeLead(welcomeLead), m_scheduler(scheduler)
{
}

void OnboardingViewSupport::setTranslations(TranslationsViewModel* translations)
{
    m_translations = translations;
    if (!translations)
        return;
    const auto follow = [this] {
        m_welcomeLead = OnboardingModel::welcomeLead(m_translations->hasTranslation() ? m_translations->currentName()
                                                                                      : QString());
        emit welcomeLeadChanged();
    };
    follow();
    connect(translations, &TranslationsViewModel::changed, this, follow);
}

void OnboardingViewSupport::provideFor(QQmlEngine& engine)
{
    engine.setProperty(supportProperty, QVariant::fromValue<QObject*>(this));
}

OnboardingViewSupport* OnboardingViewSupport::create(QQmlEngine* engine, QJSEngine*)
{
    auto* support = qobject_cast<OnboardingViewSupport*>(engine->property(supportProperty).value<QObject*>());
    if (support)
        QQmlEngine::setObjectOwnership(support, QQmlEngine::CppOwnership);
    else
        qCWarning(onboardingLog) << "the tour's pages were loaded without their support";
    return support;
}

TipDemo* OnboardingViewSupport::makeDemo(int kind, QObject* owner)
{
    if (kind < TipDemo::Search || kind > TipDemo::History)
        return nullptr;
    auto* demo = new TipDemo(TipDemo::Kind(kind), m_scheduler, owner, m_demoTexts);
    QQmlEngine::setObjectOwnership(demo, QQmlEngine::CppOwnership);
    return demo;
}

double OnboardingViewSupport::spring(double response, double dampingFraction) const
{
    return Springs::spring(response, dampingFraction);
}

double OnboardingViewSupport::damping(double response, double dampingFraction) const
{
    return Springs::damping(response, dampingFraction);
}

void OnboardingViewSupport::note(const QString& message) const
{
    qCDebug(onboardingLog).noquote() << message;
}

QuickOnboardingWindow::QuickOnboardingWindow(OnboardingModel& model, std::function<void()> onClosed, const Services& services)
{
    auto* view = new OnboardingQuickView;
    view->onClosed = std::move(onClosed);
    m_view = view;

    // No minimise or maximise: a small, fixed dialog-like window. The title is for
    // the window list; the page says the rest.
    view->setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    view->setTitle(tr("Знайомство з Lampstride"));
    view->setMinimumSize(windowSize);
    view->setMaximumSize(windowSize);
    view->resize(windowSize);
    view->setColor(QGuiApplication::palette().color(QPalette::Window));

    auto* support = new OnboardingViewSupport(services.recorder, OnboardingModel::welcomeLead(QString()), services.scheduler, view);
    support->setTranslations(services.translations);
    support->setDesktopFacts(services.permissionCanBeAsked, services.trayAvailable, services.permissionRemembered);
    support->setReduceMotion(services.reduceMotion);
    support->setWaylandSession(services.waylandSession);
    support->setDesktop(services.desktop);
    support->setDemoTexts(services.demoTexts);
    support->recorder()->grabKeyboardWhileRecording(view);
    // The recorder reports refused shortcuts into the model's problem line.
    QObject::connect(support->recorder(), &ShortcutRecorder::problemChanged, &model,
                     &OnboardingModel::setShortcutProblem);
    QObject::connect(&model, &OnboardingModel::stepChanged, support,
                     [&model] { qCDebug(onboardingLog).noquote() << tr("сторінка:") << stepName(model.step()); });
    QObject::connect(&model, &OnboardingModel::hotkeyPressCountChanged, support, [&model] {
        qCDebug(onboardingLog).noquote() << tr("гаряча клавіша на сторінці туру, натискань:") << model.hotkeyPressCount();
    });
    QObject::connect(&model, &OnboardingModel::practiceTextChanged, support, [&model] {
        qCDebug(onboardingLog).noquote() << tr("вставка в нотатку туру:") << model.practiceText();
    });

    support->provideFor(*view->engine());
    QmlModule::addTo(*view->engine());
    view->setInitialProperties({{QStringLiteral("onboarding"), QVariant::fromValue(&model)}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // (Errors in the view are reported by the QML engine itself.)
    view->setSource(QmlModule::file(QStringLiteral("onboarding/OnboardingView.qml")));

    if (QScreen* screen = view->screen()) {
        const QRect area = screen->availableGeometry();
        // A screen that cannot hold it (1600×1000 at 2× is 800×500) gets the whole tour
        // drawn smaller: its buttons and dots out of reach would leave the keyboard blind.
        const double fit = std::min({1.0, area.width() / double(windowSize.width()), area.height() / double(windowSize.height())});
        QSize size = windowSize;
        if (fit < 1) {
            size = (QSizeF(windowSize) * fit).toSize();
            view->setResizeMode(QQuickView::SizeViewToRootObject);
            if (QQuickItem* root = view->rootObject()) {
                root->setTransformOrigin(QQuickItem::TopLeft);
                root->setScale(fit);
            }
            view->setMinimumSize(size);
            view->setMaximumSize(size);
            view->resize(size);
            qCDebug(onboardingLog).noquote() << tr("тур зменшено до %1 — екран менший за вікно").arg(fit);
        }
        view->setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    qCDebug(onboardingLog).noquote() << tr("сторінка:") << stepName(model.step());
}

QuickOnboardingWindow::~QuickOnboardingWindow()
{
    if (!m_view)
        return;
    static_cast<OnboardingQuickView*>(m_view.data())->onClosed = nullptr;
    m_view->hide();
    // Possibly inside the view's own close event: delete it when that is over.
    m_view->deleteLater();
    // The tour's scene, engine and caches are a good part of the program's memory.
    QTimer::singleShot(1000, [] { FreedMemory::handBack(); });
}

void QuickOnboardingWindow::present()
{
    if (!m_view)
        return;
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
}

bool QuickOnboardingWindow::isVisible() const
{
    return m_view && m_view->isVisible();
}

void QuickOnboardingWindow::fadeOutAndClose()
{
    if (!m_view)
        return;
    auto* fade = new QPropertyAnimation(m_view, "opacity", m_view);
    fade->setDuration(250);
    fade->setStartValue(m_view->opacity());
    fade->setEndValue(0.0);
    QPointer<QQuickView> view = m_view;
    QObject::connect(fade, &QPropertyAnimation::finished, view, [view] {
        view->close();
        view->setOpacity(1.0);
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
