#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

// The program's QML module, "Lampstride": its files and their C++ types.
namespace QmlModule {

// One of the module's files, as a view loads it ("SearchPanel.qml", "onboarding/TipsStep.qml").
QUrl file(const QString& name);

// Lets `engine` resolve `import Lampstride` (the module lives in the program's resources).
void addTo(QQmlEngine& engine);

}  // namespace QmlModule
