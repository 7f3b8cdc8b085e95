/*
 * Turns one plain text into one argument of an Exec line, quoting it only where needed.
 */
#include "DesktopEntry.h"

namespace DesktopEntry {

QString execArgument(const QString& plain)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const QString argument = QString(plain).replace(u'%', QStringLiteral("%%"));
    bool needsQuotes = false;
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return argument;
    QString escaped = argument;
    // The backslash goes first, or those added for the other characters would be doubled: a"b
    // becomes "a\"b".
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'`', QStringLiteral("\\`"))
        .replace(u'$', QStringLiteral("\\$"));
    return u'"' + escaped + u'"';
}

}  // namespace DesktopEntry
