// Feeds arbitrary bytes to the translation readers (OSIS, USFM, Zefania, TSV — by the
// format the bytes look like, and to each reader directly): none may crash, hang or
// grow without bound, and what a reader accepts must hold what a translation database
// may: verses of the 66 books within their chapters, numbered as no chapter exceeds,
// in canonical order, and names of one line within their limits.

#include "BibleDatabase.h"
#include "TranslationImport.h"

#include <cstdlib>
#include <tuple>

namespace {

void check(const ImportResult<TranslationImport::Imported>& read)
{
    if (!read) {
        if (read.error().message.isEmpty())
            std::abort();  // a refusal says why
        return;
    }
    const TranslationImport::Imported& imported = read.value();
    if (imported.rows.isEmpty())
        std::abort();  // success means verses
    for (const QString& name : {imported.translation, imported.shortName})
        if (name.contains(u'\n') || name.contains(u'\r'))
            std::abort();
    if (imported.translation.size() > BibleDatabase::maxNameCharacters * 4
        || imported.shortName.size() > BibleDatabase::maxShortNameCharacters * 4)
        std::abort();
    for (qsizetype i = 0; i < imported.rows.size(); ++i) {
        const BibleTsv::Row& row = imported.rows[i];
        if (row.bookNumber < 1 || row.bookNumber > 66 || row.chapter < 1 || row.verse < 1
            || row.verse > BibleDatabase::maxVerseNumber || row.text.isEmpty())
            std::abort();
        if (i > 0) {
            const BibleTsv::Row& before = imported.rows[i - 1];
            if (std::tie(before.bookNumber, before.chapter, before.verse) > std::tie(row.bookNumber, row.chapter, row.verse))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<TranslationImport::Format> format = TranslationImport::detect(bytes))
        check(TranslationImport::read(*format, bytes, QStringLiteral("fuzz")));
    check(TranslationImport::readUsfm(bytes, QStringLiteral("fuzz")));
    check(TranslationImport::readOsis(bytes, QStringLiteral("fuzz")));
    check(TranslationImport::readZefania(bytes, QStringLiteral("fuzz")));
    check(TranslationImport::read(TranslationImport::Format::Tsv, bytes, QStringLiteral("fuzz")));
    return 0;
}
