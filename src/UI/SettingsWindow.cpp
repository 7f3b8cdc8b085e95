#include "SettingsWindow.h"

#include "FreedMemory.h"
#include "QmlModule.h"

#include <QEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

SettingsWindow::SettingsWindow(std::function<SettingsViewModel::Services()> services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
}

SettingsWindow::~SettingsWindow()
{
    delete m_view;
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == m_view) {
        m_view->deleteLater();
        QTimer::singleShot(1000, [] { FreedMemory::handBack(); });
    }
    // A press anywhere but on the recording control ends recording, storing nothing,
    // as when the focus moves elsewhere: also on labels, the cards and the window's
    // background, which take no focus of their own.
    if (event->type() == QEvent::MouseButtonPress && watched == m_view && m_model && m_model->recorder()->isRecording()) {
        QQuickItem* focused = m_view->activeFocusItem();
        const QPointF at = static_cast<QMouseEvent*>(event)->scenePosition();
        if (!focused || !focused->contains(focused->mapFromScene(at)))
            m_model->recorder()->focusLost();
    }
    return QObject::eventFilter(watched, event);
}

void SettingsWindow::open()
{
    if (!m_view) {
        auto* view = new QQuickView;
        auto* model = new SettingsViewModel(m_services(), view);
        m_model = model;
        model->recorder()->grabKeyboardWhileRecording(view);
        view->setTitle(tr("Налаштування Lampstride"));
        view->setFlags(Qt::Dialog);
        QmlModule::addTo(*view->engine());
        view->setInitialProperties({{QStringLiteral("settings"), QVariant::fromValue(model)}});
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setSource(QmlModule::file(QStringLiteral("SettingsWindow.qml")));
        // Within the screen's free area (at 2× a 1600×1000 screen holds 800×500): the
        // tabs scroll.
        const QSize wanted(500, 500);
        const QSize area = view->screen() ? view->screen()->availableGeometry().size() : wanted;
        view->resize(wanted.boundedTo(area));
        view->setMinimumSize(QSize(460, 400).boundedTo(area));
        // Closing deletes the window and its state with it.
        view->installEventFilter(this);
        m_view = view;
    }
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
}
