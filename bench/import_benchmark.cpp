// Measures importing a whole Bible: reading the source (a SWORD module through
// libsword, or the verse TSV the build reads) and writing the translation database
// with its index; prints the times and the size of the file.
//
//   build/bin/import_benchmark [SOURCE…]     (default: the shipped TSV, engWEB2015eb, engKJV2006eb)

#include "BibleDbWriter.h"
#include "SwordImport.h"
#include "TranslationImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

ImportResult<TranslationImport::Imported> read(const QString& source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return SwordImport::read(source);
    const QByteArray contents = file.readAll();
    const std::optional<TranslationImport::Format> format = TranslationImport::detect(contents);
    if (!format)
        return ImportFailure{source + QStringLiteral(": unknown format")};
    return TranslationImport::read(*format, contents, source);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList sources = app.arguments().mid(1);
    if (sources.isEmpty())
        sources = {QStringLiteral(LAMPSTRIDE_BIBLE_TSV), QStringLiteral("engWEB2015eb"), QStringLiteral("engKJV2006eb")};

    QTemporaryDir dir;
    std::printf("%-28s %8s %9s %9s %9s %8s\n", "source", "verses", "read s", "write s", "total s", "MB");
    for (const QString& source : sources) {
        QElapsedTimer timer;
        timer.start();
        const ImportResult<TranslationImport::Imported> result = read(source);
        const double readSeconds = timer.nsecsElapsed() / 1e9;
        if (!result) {
            std::printf("%-28s %s\n", qPrintable(QFileInfo(source).fileName()), qPrintable(result.error().message));
            continue;
        }
        const TranslationImport::Imported& imported = result.value();
        const QString output = dir.filePath(QStringLiteral("out.db"));
        QFile::remove(output);
        timer.restart();
        BibleDbWriter::write(output, imported.rows, imported.translation, imported.shortName);
        const double writeSeconds = timer.nsecsElapsed() / 1e9;
        std::printf("%-28s %8lld %9.2f %9.2f %9.2f %8.1f\n", qPrintable(QFileInfo(source).fileName()),
                    static_cast<long long>(imported.rows.size()), readSeconds, writeSeconds, readSeconds + writeSeconds,
                    QFileInfo(output).size() / 1e6);
    }
    return 0;
}
