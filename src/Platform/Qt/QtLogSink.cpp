/*
 * Picks a Qt logging category by name and writes the message there; a name not listed, such as
 * "settings", goes to otherLog().
 */
#include "QtLogSink.h"

#include "LogCategories.h"

QtLogSink& QtLogSink::shared()
{
    static QtLogSink sink;
    return sink;
}

void QtLogSink::log(const QString& category, Level level, const QString& message)
{
    const QLoggingCategory& target = category == QLatin1String("panel")       ? panelLog()
                                     : category == QLatin1String("hotkey")    ? hotkeyLog()
                                     : category == QLatin1String("insertion") ? insertionLog()
                                     : category == QLatin1String("translation") ? translationLog()
                                                                              : otherLog();
    // noquote() prints the text as it is, without the quotes and escapes QDebug puts around a
    // QString.
    if (level == Level::Error)
        qCCritical(target).noquote() << message;
    else
        qCInfo(target).noquote() << message;
}
