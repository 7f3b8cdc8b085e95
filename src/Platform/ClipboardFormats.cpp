/*
 * Sorts clipboard format names by comparing strings, with no state beyond constant lists. The test
 * for plain text draws on the alias list, and both the ranking and the test for essential formats
 * rely on it. A name added to the aliases or the legacy list therefore counts as plain text in
 * those answers too.
 */
#include "ClipboardFormats.h"

namespace ClipboardFormats {

bool isProtocolWord(const QString& type)
{
    static const QStringList words = {
        QStringLiteral("TARGETS"),
        QStringLiteral("MULTIPLE"),
        QStringLiteral("TIMESTAMP"),
        QStringLiteral("SAVE_TARGETS"),
        QStringLiteral("DELETE"),
        QStringLiteral("INSERT_PROPERTY"),
        QStringLiteral("INSERT_SELECTION"),
        QStringLiteral("CLIPBOARD_MANAGER"),
        // GTK's rich text buffer format is a pointer into the owner's memory.
        QStringLiteral("GTK_TEXT_BUFFER_CONTENTS"),
        // Qt's own image form, made from the owner's real image formats on request.
        QStringLiteral("application/x-qt-image"),
    };
    // An empty name counts as a protocol word, so it is never taken for content.
    return type.isEmpty() || words.contains(type);
}

QStringList plainTextAliases()
{
    return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("UTF8_STRING")};
}

bool isPlainText(const QString& type)
{
    static const QStringList legacy = {QStringLiteral("STRING"), QStringLiteral("TEXT"), QStringLiteral("COMPOUND_TEXT"),
                                       QStringLiteral("text/plain")};
    return legacy.contains(type) || plainTextAliases().contains(type)
        || type.startsWith(QLatin1String("text/plain;charset="), Qt::CaseInsensitive);
}

int plainTextRank(const QString& type)
{
    if (type.compare(QLatin1String("text/plain;charset=utf-8"), Qt::CaseInsensitive) == 0)
        return 0;
    if (type == QLatin1String("UTF8_STRING"))
        return 1;
    // The UTF-8 name has this prefix too, so it must be matched above to rank 0 instead of 2.
    if (type.startsWith(QLatin1String("text/plain;charset="), Qt::CaseInsensitive))
        return 2;
    if (type == QLatin1String("text/plain"))
        return 3;
    // "COMPOUND_TEXT" gets here and ranks 4; "text/html" gives -1.
    return isPlainText(type) ? 4 : -1;
}

bool isEssential(const QString& type)
{
    return isPlainText(type) || type.startsWith(QLatin1String("image/"));
}

}  // namespace ClipboardFormats
