#include "QuickPanelWindow.h"

#include "InsertionPreferences.h"
#include "PanelViewModel.h"
#include "QmlModule.h"
#include "SearchPanelController.h"
#include "SearchRunner.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include "LogCategories.h"
#include <QPainterPath>
#include <QQmlProperty>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegion>
#include <QScreen>
#include <QTimer>


namespace {

PanelKey keyOf(const QKeyEvent& event, const std::function<PanelKey(quint32)>& physicalKey)
{
    switch (event.key()) {
    case Qt::Key_Up: return PanelKey::Up;
    case Qt::Key_Down: return PanelKey::Down;
    case Qt::Key_Left: return PanelKey::Left;
    case Qt::Key_Right: return PanelKey::Right;
    case Qt::Key_C: return PanelKey::C;
    case Qt::Key_Equal: return PanelKey::Equal;
    case Qt::Key_Return:
    case Qt::Key_Enter: return PanelKey::Return;
    case Qt::Key_Escape: return PanelKey::Escape;
    default:
        // In a Cyrillic layout the C key sends "С": the key itself is what counts.
        return physicalKey ? physicalKey(event.nativeScanCode()) : PanelKey::Other;
    }
}

}  // namespace

QuickPanelWindow::QuickPanelWindow(SearchPanelController& controller, std::function<PanelKey(quint32)> physicalKey,
                                   bool compositing)
    : m_view(std::make_unique<QQuickView>()), m_physicalKey(std::move(physicalKey)), m_compositing(compositing)
{
    m_viewModel = new PanelViewModel(controller, this);
    m_viewModel->setWindow(m_view.get());
    // The letter typed is drawn before the rows it finds.
    if (SearchRunner* runner = controller.state().runner()) {
        runner->drawsInto(m_view.get());
        connect(m_view.get(), &QQuickWindow::frameSwapped, runner, &SearchRunner::framePresented);
    }

    m_view->setTitle(QStringLiteral("Lampstride"));
    m_view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (m_compositing) {
        QSurfaceFormat format = m_view->format();
        format.setAlphaBufferSize(8);
        m_view->setFormat(format);
        m_view->setColor(Qt::transparent);
    }
    QmlModule::addTo(*m_view->engine());
    m_view->setInitialProperties({
        {QStringLiteral("panelState"), QVariant::fromValue(&controller.state())},
        {QStringLiteral("preferences"), QVariant::fromValue(&controller.preferences())},
        {QStringLiteral("panel"), QVariant::fromValue(m_viewModel)},
        {QStringLiteral("translucent"), m_compositing},
    });
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setSource(QmlModule::file(QStringLiteral("SearchPanel.qml")));
    m_view->resize(SearchPanelController::panelWidth, SearchPanelController::initialHeight);
    m_view->installEventFilter(this);
    if (m_view->status() == QQuickView::Error)
        qWarning() << "SearchPanel.qml:" << m_view->errors();

    // Focus really lost, not just flickering: when a keyboard grab ends, X11 can
    // report the focus leaving a window of this program a moment before it reports
    // it arriving in the panel; only a loss that is still there shortly afterwards
    // closes the panel.
    connect(m_view.get(), &QWindow::activeChanged, this, [this] {
        qCDebug(panelFocusLog).noquote() << (m_view->isActive() ? tr("панель має фокус клавіатури") : tr("панель без фокуса"));
        if (m_view->isActive() || !m_view->isVisible())
            return;
        QTimer::singleShot(focusSettleMs, this, [this] {
            if (!m_view->isActive() && m_view->isVisible())
                emit focusLost();
        });
    });
    connect(&controller.state(), &SearchPanelState::rowsChanged, this, [&state = controller.state()] {
        qCDebug(panelRowsLog).noquote() << tr("рядки для «%1»: %2").arg(state.rowsQuery()).arg(state.rowsModel()->rowCount());
    });
    // The panel is as tall as its content; the controller keeps the top edge in place.
    if (QQuickItem* root = m_view->rootObject()) {
        connect(root, &QQuickItem::implicitHeightChanged, this, [this, root] {
            emit contentHeightChanged(qRound(root->implicitHeight()));
        });
        m_view->resize(SearchPanelController::panelWidth, qRound(root->implicitHeight()));
        QQmlProperty(root, QStringLiteral("panelHeight")).connectNotifySignal(this, SLOT(applyShape()));
        QQmlProperty(root, QStringLiteral("menuRect")).connectNotifySignal(this, SLOT(applyShape()));
    }
    connect(m_view.get(), &QWindow::heightChanged, this, [this] { applyShape(); });
    // On Wayland the window cannot place itself, and a tiling compositor would tile
    // it: a window of fixed size floats there (sway, Hyprland), centred by the compositor.
    if (onWayland()) {
        fixSize(m_view->size());
        return;  // (nor does it learn where it is: no moves to follow)
    }
    // A move that is not ours (the window manager's, when the user drags the window
    // with Alt or from a window menu) is the user's move as much as a drag in the panel.
    const auto moved = [this] {
        if (m_view->isVisible() && m_view->position() != m_placedAt)
            emit userMoved();
    };
    connect(m_view.get(), &QWindow::xChanged, this, moved);
    connect(m_view.get(), &QWindow::yChanged, this, moved);
}

QuickPanelWindow::~QuickPanelWindow() = default;

bool QuickPanelWindow::isVisible() const
{
    return m_view->isVisible();
}

void QuickPanelWindow::showAndFocus()
{
    const bool showing = !m_view->isVisible();
    // A query kept from a moment ago opens selected whole: typing replaces it (the next
    // reference is not glued to the last), while →, End or a click keep it.
    if (QObject* field = m_view->rootObject()->findChild<QObject*>(QStringLiteral("queryField")); field && showing)
        QMetaObject::invokeMethod(field, "selectAll");
    applyShape();
    m_view->show();
    if (showing)
        emit shown();
    m_view->raise();
    m_view->requestActivate();
}

void QuickPanelWindow::hide()
{
    m_view->hide();
}

QRect QuickPanelWindow::frame() const
{
    return m_view->geometry();
}

void QuickPanelWindow::setFrame(const QRect& frame)
{
    m_placedAt = frame.topLeft();
    if (onWayland()) {
        fixSize(frame.size());
        m_view->resize(frame.size());
        return;
    }
    m_view->setGeometry(frame);
}

bool QuickPanelWindow::onWayland()
{
    // Qt's own platform, not the session's: what can be done with this window depends on
    // the window system Qt draws it on (XWayland where the user chose xcb).
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void QuickPanelWindow::fixSize(const QSize& size)
{
    // Unbounded first: Qt keeps a new size within the old bounds.
    m_view->setMinimumSize(QSize(0, 0));
    m_view->setMaximumSize(QSize((1 << 24) - 1, (1 << 24) - 1)  /* Qt's own limit */);
    m_view->setMinimumSize(size);
    m_view->setMaximumSize(size);
}

std::optional<QRect> QuickPanelWindow::screenArea(const QRect& focused) const
{
    // The screen that shows the focused window; failing that, the one under the pointer.
    QScreen* screen = focused.isEmpty() ? nullptr : QGuiApplication::screenAt(focused.center());
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

bool QuickPanelWindow::isCaretAtEndOfQuery() const
{
    QQuickItem* root = m_view->rootObject();
    return !root || root->property("caretAtEnd").toBool();
}

bool QuickPanelWindow::closeMenu()
{
    QVariant closed = false;
    if (QQuickItem* root = m_view->rootObject())
        QMetaObject::invokeMethod(root, "closeMenu", Q_RETURN_ARG(QVariant, closed));
    return closed.toBool();
}

quint64 QuickPanelWindow::nativeId() const
{
    return m_view->winId();
}

void QuickPanelWindow::applyShape()
{
    if (m_compositing)
        return;
    // No compositor: cut the window to the panel's rounded rectangle and the open menu.
    QQuickItem* root = m_view->rootObject();
    const int panelHeight = root ? root->property("panelHeight").toInt() : m_view->height();
    QPainterPath path;
    constexpr int radius = SearchPanelController::cornerRadius;
    path.addRoundedRect(QRectF(0, 0, m_view->width(), panelHeight > 0 ? panelHeight : m_view->height()), radius, radius);
    QRegion shape(path.toFillPolygon().toPolygon());
    if (root) {
        const QRectF menu = root->property("menuRect").toRectF();
        if (!menu.isEmpty())
            shape += menu.adjusted(-1, -8, 1, 1).toAlignedRect();  // with the arrow above it
    }
    m_view->setMask(shape);
}

bool QuickPanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        PanelKeyEvent panelEvent;
        panelEvent.type = event->type() == QEvent::KeyPress ? PanelKeyEvent::Type::Press : PanelKeyEvent::Type::Release;
        panelEvent.key = keyOf(*key, m_physicalKey);
        panelEvent.modifiers = key->modifiers();
        panelEvent.isAutoRepeat = key->isAutoRepeat();
        if (panelEvent.key != PanelKey::Other && onKey && onKey(panelEvent))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
