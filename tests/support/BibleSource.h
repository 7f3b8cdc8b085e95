#pragma once

#include <QFile>
#include <QString>

// One verse's text as the shipped source file has it (for checks on the real bible.db).
inline QString sourceVerse(const QString& tsvPath, const char* code, int chapter, int verse)
{
    QFile file(tsvPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = QByteArray(code) + '\t' + QByteArray::number(chapter) + '\t' + QByteArray::number(verse) + '\t';
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const qsizetype tab = line.indexOf('\t');
        if (line.mid(tab + 1).startsWith(prefix))
            return QString::fromUtf8(line.mid(tab + 1 + prefix.size())).trimmed();
    }
    return {};
}

// A verse inserted in the default format: «text» (reference), its final full stop dropped.
inline QString quoted(const QString& text, const QString& reference)
{
    QString body = text;
    if (body.endsWith(u'.'))
        body.chop(1);
    return u'«' + body + QStringLiteral("» (") + reference + u')';
}
