/*
 * Maps module file names to resource URLs and points engines at the resource root.
 */
#include "QmlModule.h"

#include <QQmlEngine>

namespace QmlModule {

QUrl file(const QString& name)
{
    return QUrl(QStringLiteral("qrc:/Lampstride/") + name);
}

void addTo(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
}

}  // namespace QmlModule
