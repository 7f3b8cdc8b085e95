#include "TrayMenu.h"

#include "GlobalHotkeyManager.h"
#include "Qt/QtLogSink.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>

QIcon lampstrideIcon()
{
    // The theme's icon when the program is installed; otherwise drawn here.
    QIcon icon = QIcon::fromTheme(QStringLiteral("com.lampstride.Lampstride"));
    if (!icon.isNull())
        return icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x2f, 0x5d, 0x8a));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.22, size * 0.22);
        // A closed book on a 24-unit grid, as the panel draws it.
        const qreal u = size / 24.0;
        QPainterPath book;
        book.moveTo(7 * u, 5 * u);
        book.lineTo(18 * u, 5 * u);
        book.lineTo(18 * u, 16.5 * u);
        book.lineTo(7.5 * u, 16.5 * u);
        book.arcTo(QRectF(5.5 * u, 16.5 * u, 4 * u, 3 * u), 90, 180);
        book.lineTo(18 * u, 19.5 * u);
        book.moveTo(7 * u, 5 * u);
        book.arcTo(QRectF(5.5 * u, 5 * u, 3 * u, 3 * u), 90, 90);
        book.lineTo(5.5 * u, 18 * u);
        painter.setPen(QPen(Qt::white, std::max(1.2, 1.6 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(book);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

TrayMenu::TrayMenu(GlobalHotkeyManager& hotkey, const Actions& actions, QObject* parent)
    : QObject(parent), m_hotkey(hotkey), m_menu(new QMenu)
{
    m_openSearch = m_menu->addAction(tr("Відкрити пошук"), actions.openSearch);
    m_menu->addSeparator();
    m_menu->addAction(tr("Як користуватися…"), actions.showOnboarding);
    // No keys beside Settings and Quit: a tray menu's keys work only while it is open,
    // and a key shown that does nothing elsewhere misleads.
    m_menu->addAction(tr("Налаштування…"), actions.openSettings);
    m_menu->addSeparator();
    m_menu->addAction(tr("Вийти"), actions.quit);
    updateSearchShortcut();
    connect(m_menu, &QMenu::aboutToShow, this, &TrayMenu::updateSearchShortcut);
    connect(&m_hotkey, &GlobalHotkeyManager::shortcutChanged, this, &TrayMenu::updateSearchShortcut);
    connect(&m_hotkey, &GlobalHotkeyManager::registrationChanged, this, &TrayMenu::updateSearchShortcut);

    // Without a tray host the program runs on; the application says so once it
    // knows whether its shortcut holds.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(lampstrideIcon(), this);
    m_icon->setToolTip(QStringLiteral("Lampstride"));
    m_icon->setContextMenu(m_menu);
    // A left click shows the same menu, as a menu-bar item would.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger)
            m_menu->popup(QCursor::pos());
    });
    m_icon->show();
}

TrayMenu::~TrayMenu()
{
    delete m_menu;
}

bool TrayMenu::isShown() const
{
    return m_icon && m_icon->isVisible();
}

void TrayMenu::updateSearchShortcut()
{
    // The shortcut as the menu writes it, or none when it was cleared.
    const std::optional<QKeyCombination> current = m_hotkey.shortcuts().shortcut(GlobalHotkeyManager::shortcutName);
    // A combination another program holds is named in the item: beside the stand-in
    // that works instead, or as the reason no shortcut works.
    const std::optional<QKeyCombination> refused = m_hotkey.shortcuts().refusedShortcut(GlobalHotkeyManager::shortcutName);
    const GlobalShortcuts::Registration registration = m_hotkey.registration();
    const bool works = registration != GlobalShortcuts::Registration::Taken
        && registration != GlobalShortcuts::Registration::Unsupported;
    QString text = tr("Відкрити пошук");
    if (refused && works)
        text += tr(" (%1 зайнято іншою програмою)").arg(GlobalShortcuts::displayText(*refused));
    else if (refused)
        text += tr(" (%1 зайнято — гаряча клавіша не працює)").arg(GlobalShortcuts::displayText(*refused));
    // Not bound yet where the desktop binds it for the program on a yes (Wayland).
    const std::optional<QString> unboundIn = current ? m_hotkey.desktopBindingOfferedBy() : std::nullopt;
    if (unboundIn && !refused)
        text += tr(" (%1 ще не призначено в %2 — див. Налаштування)")
                    .arg(GlobalShortcuts::displayText(*current), *unboundIn);
    // The key is written into the label, after a tab (a menu's column for keys), in the
    // spelling every other text of the program uses: as an action's shortcut it went
    // to a StatusNotifier host as key names, which it spelled its own way ("Alt+Super+B").
    if (current && works && !unboundIn)
        text += u'\t' + GlobalShortcuts::displayText(*current);
    m_openSearch->setText(text);
}
