#pragma once

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <functional>

// Items by objectName through the visual tree (delegates of lists and repeaters, and
// reparented items, are not QObject children of where they appear).
inline QQuickItem* findItem(QQuickItem* from, const QString& name)
{
    if (!from)
        return nullptr;
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

#ifdef LAMPSTRIDE_SCREENSHOT_DIR
#include <QDir>

// Where a view test saves the screenshot `name`: the build's screenshot folder, or the
// one LAMPSTRIDE_SCREENSHOTS names (the runs at other scales keep theirs apart there).
inline QString viewScreenshot(const QString& name)
{
    const QString dir = qEnvironmentVariable("LAMPSTRIDE_SCREENSHOTS", QStringLiteral(LAMPSTRIDE_SCREENSHOT_DIR));
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}
#endif

// The shapes (QtQuick.Shapes: icons, check marks, badges, gradients) that show nothing
// although they are visible: the window looks the same, within the shape's box and the
// clips around it, with the shape hidden. A renderer that drops a layer at a device
// pixel ratio above 1 leaves exactly that.
inline QStringList blankShapes(QQuickWindow* window)
{
    struct Seen {
        QQuickItem* shape;
        QRectF box;
    };
    QList<Seen> shapes;
    std::function<void(QQuickItem*, QRectF, qreal)> walk = [&](QQuickItem* item, QRectF clip, qreal opacity) {
        if (!item->isVisible())
            return;
        opacity *= item->opacity();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->clip())
            clip &= box;
        if (opacity > 0.99 && item->inherits("QQuickShape") && !(box & clip).isEmpty())
            shapes.append({item, box & clip});
        for (QQuickItem* child : item->childItems())
            walk(child, clip, opacity);
    };
    walk(window->contentItem(), QRectF(QPointF(0, 0), window->size()), 1.0);

    QStringList blank;
    const QImage shown = window->grabWindow();
    const qreal ratio = shown.width() / qreal(window->width());
    for (const Seen& seen : shapes) {
        const QRect pixels = QRectF(seen.box.topLeft() * ratio, seen.box.size() * ratio).toAlignedRect() & shown.rect();
        seen.shape->setVisible(false);
        const QImage hidden = window->grabWindow();
        seen.shape->setVisible(true);
        if (pixels.isEmpty() || hidden.copy(pixels) != shown.copy(pixels))
            continue;
        const QQuickItem* named = seen.shape;
        while (named->parentItem() && named->objectName().isEmpty())
            named = named->parentItem();
        blank.append(QStringLiteral("%1 in %2 at %3,%4 %5×%6")
                         .arg(QString::fromUtf8(seen.shape->parentItem()->metaObject()->className()),
                              named->objectName().isEmpty() ? QStringLiteral("?") : named->objectName())
                         .arg(seen.box.x()).arg(seen.box.y()).arg(seen.box.width()).arg(seen.box.height()));
    }
    return blank;
}
