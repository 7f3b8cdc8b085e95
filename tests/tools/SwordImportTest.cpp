// Translations from real SWORD modules as Debian packages them (sword-text-web,
// sword-text-kjv): every verse the module has for the 66 books arrives (Malachi 4
// as the catalog's 3:19–24), its text as libsword itself renders it but for words the
// markup alone keeps apart, and the result is searched and inserted with the catalog's
// Ukrainian references.

#include "BibleDatabase.h"
#include "BibleDbWriter.h"
#include "BibleSearchService.h"
#include "InsertionFormatter.h"
#include "MemorySettingsStore.h"
#include "SwordImport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <markupfiltmgr.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

namespace {

// libsword's own plain text of one verse, white space made single spaces.
QString libswordText(const char* module, const char* key)
{
    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    for (const char* option : {"Footnotes", "Strong's Numbers", "Headings", "Cross-references", "Morphological Tags",
                               "Lemmas", "Word Javascript", "Glosses"})
        manager.setGlobalOption(option, "Off");
    sword::SWModule* m = manager.getModule(module);
    m->setKey(key);
    // The import keeps libsword's text but for the paragraph marks (¶) of some modules.
    return QString::fromUtf8(m->stripText()).remove(u'¶').simplified();
}

// What the module itself holds per OSIS book of the 66: its non-empty verses.
QMap<QString, qint64> moduleCounts(const char* module)
{
    sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
    sword::SWModule* m = manager.getModule(module);
    QMap<QString, qint64> counts;
    m->setSkipConsecutiveLinks(true);
    for (m->setPosition(sword::TOP); !m->popError(); m->increment()) {
        const auto* key = static_cast<const sword::VerseKey*>(m->getKey());
        const std::optional<BibleBook> book = TranslationImport::bookOfOsisId(QString::fromUtf8(key->getOSISBookName()));
        if (book && key->getChapter() > 0 && key->getVerse() > 0 && !QString::fromUtf8(m->stripText()).trimmed().isEmpty())
            ++counts[book->code];
    }
    return counts;
}

// What a refused read said.
QString why(const ImportResult<TranslationImport::Imported>& read)
{
    return read.ok() ? QString() : read.error().message;
}

QString textOf(const ImportResult<TranslationImport::Imported>& imported, const char* code, qint64 chapter, qint64 verse)
{
    for (const BibleTsv::Row& row : imported.value().rows)
        if (row.bookCode == QLatin1String(code) && row.chapter == chapter && row.verse == verse)
            return row.text;
    return {};
}

// A module as read by the import, read once for all the tests that look at it (reading
// one takes seconds): the tests only look.
const ImportResult<TranslationImport::Imported>& moduleRead(const char* name)
{
    static std::map<std::string, ImportResult<TranslationImport::Imported>> read;
    auto found = read.find(name);
    if (found == read.end())
        found = read.emplace(name, SwordImport::read(QString::fromLatin1(name))).first;
    return found->second;
}

}  // namespace

TEST(SwordImport, RealModulesArriveWhole)
{
    QStringList installed;
    for (const SwordImport::Module& module : SwordImport::bibleModules())
        installed.append(module.name);
    ASSERT_TRUE(installed.contains("engWEB2015eb") && installed.contains("engKJV2006eb"))
        << "sword-text-web and sword-text-kjv are installed: " << qPrintable(installed.join(", "));

    for (const char* module : {"engKJV2006eb", "engWEB2015eb"}) {
        const ImportResult<TranslationImport::Imported>& imported = moduleRead(module);
        ASSERT_TRUE(imported.ok()) << qPrintable(why(imported));
        EXPECT_EQ(imported.value().report.versesPerBook, moduleCounts(module)) << module << ": every verse of the 66 books";
        // Byte for byte as libsword renders them.
        const std::pair<const char*, std::tuple<const char*, int, int>> samples[] = {
            {"Gen 1:2", {"GEN", 1, 2}}, {"Ps 23:1", {"PSA", 23, 1}}, {"John 1:1", {"JHN", 1, 1}},
            {"Rev 22:21", {"REV", 22, 21}}, {"Mal 4:6", {"MAL", 3, 24}},  // the catalog's Malachi
        };
        for (const auto& [key, where] : samples) {
            const auto& [code, chapter, verse] = where;
            EXPECT_EQ(textOf(imported, code, chapter, verse), libswordText(module, key)) << module << " " << key;
        }
    }
    const ImportResult<TranslationImport::Imported>& web = moduleRead("engWEB2015eb");
    EXPECT_TRUE(web.value().report.skippedBooks.contains("Tob")) << "the deuterocanon is left out and reported";
    EXPECT_EQ(web.value().translation, "World English Bible with Deuterocanon");
    EXPECT_FALSE(SwordImport::read("noSuchModule").ok());
}

// Where two words meet letter to letter across markup that ends a word or a quotation or
// holds a note, the plain rendering joins them ("only bornSon", "YahwehGod"); a reader
// sees two words.
TEST(SwordImport, WordsKeptApartByMarkupStayApart)
{
    // The space goes just before the markup between the two words.
    const std::pair<const char*, const char*> cases[] = {
        // across a note between two words
        {"<w>Lamp</w><note placement=\"foot\">a note</note><w>Stride</w>", "<w>Lamp </w><note placement=\"foot\">a note</note><w>Stride</w>"},
        // two word elements side by side, and a quotation ending against one beginning
        {"<w>one</w><w>two</w>", "<w>one </w><w>two</w>"},
        {"only lit</q><note>n</note><q who=\"x\"><w>Lamp</w>", "only lit </q><note>n</note><q who=\"x\"><w>Lamp</w>"},
        // already apart, or not letter against letter: as it was
        {"<w>one</w> <w>two</w>", "<w>one</w> <w>two</w>"},
        {"<w>world</w>, <w>that</w>", "<w>world</w>, <w>that</w>"},
        {"<w>lamp</w><note>n</note>.", "<w>lamp</w><note>n</note>."},
        // markup inside a word joins nothing
        {"<w>Lo<hi type=\"x\">rd</hi></w>", "<w>Lo<hi type=\"x\">rd</hi></w>"},
        {"the <divineName>Lord</divineName>s", "the <divineName>Lord</divineName>s"},
        // a note's own words are not text of the verse
        {"<w>a</w><note>x<w>y</w>z</note><w>b</w>", "<w>a </w><note>x<w>y</w>z</note><w>b</w>"},
        // broken markup is kept as it is
        {"<w>one</w><w", "<w>one</w><w"},
    };
    for (const auto& [osis, separated] : cases)
        EXPECT_EQ(SwordImport::separateJoinedWords(QString::fromUtf8(osis)), QString::fromUtf8(separated)) << osis;

    // Every verse of both Debian modules: no small letter runs into a capital one (the
    // mark of two words joined), and the verses of the report read as two words.
    const QRegularExpression joined(QStringLiteral("\\p{Ll}\\p{Lu}"));
    for (const char* module : {"engKJV2006eb", "engWEB2015eb"}) {
        const ImportResult<TranslationImport::Imported>& imported = moduleRead(module);
        ASSERT_TRUE(imported.ok()) << qPrintable(why(imported));
        QStringList found;
        for (const BibleTsv::Row& row : imported.value().rows) {
            if (const QRegularExpressionMatch match = joined.match(row.text); match.hasMatch())
                found.append(QStringLiteral("%1 %2:%3 «%4»").arg(row.bookCode).arg(row.chapter).arg(row.verse)
                                 .arg(row.text.mid(std::max<qsizetype>(0, match.capturedStart() - 12), 24)));
        }
        EXPECT_TRUE(found.isEmpty()) << module << ": " << found.size() << " joined: " << qPrintable(found.mid(0, 12).join("; "));
    }
    // Apart from the spaces put in, every verse is libsword's own text.
    for (const char* module : {"engKJV2006eb", "engWEB2015eb"}) {
        const ImportResult<TranslationImport::Imported>& imported = moduleRead(module);
        const auto place = [](const QString& code, qint64 chapter, qint64 verse) {
            return QStringLiteral("%1 %2:%3").arg(code).arg(chapter).arg(verse);
        };
        QHash<QString, QString> ours;
        for (const BibleTsv::Row& row : imported.value().rows)
            ours.insert(place(row.bookCode, row.chapter, row.verse), row.text);
        const auto letters = [](QString text) { return text.remove(u'¶').remove(QRegularExpression(QStringLiteral("\\s"))); };
        sword::SWMgr manager(new sword::MarkupFilterMgr(sword::FMT_PLAIN));
        for (const char* option : {"Footnotes", "Strong's Numbers", "Headings", "Cross-references", "Morphological Tags",
                                   "Lemmas", "Word Javascript", "Glosses"})
            manager.setGlobalOption(option, "Off");
        sword::SWModule* m = manager.getModule(module);
        QStringList differ;
        int separated = 0;
        for (const char* book : {"Gen", "Ps", "Isa", "Matt", "John", "Rom", "Rev"}) {
            m->setKey(book);
            const std::optional<BibleBook> catalogBook = TranslationImport::bookOfOsisId(QString::fromUtf8(book));
            for (const auto* key = static_cast<const sword::VerseKey*>(m->getKey());
                 !m->popError() && QString::fromUtf8(key->getOSISBookName()) == QLatin1String(book); m->increment()) {
                if (key->getChapter() < 1 || key->getVerse() < 1)
                    continue;
                const QString theirs = letters(QString::fromUtf8(m->stripText()));
                const QString mine = letters(ours.value(place(catalogBook->code, key->getChapter(), key->getVerse())));
                if (theirs != mine && !theirs.isEmpty())
                    differ.append(QString::fromUtf8(key->getShortText()));
                separated += QString::fromUtf8(m->stripText()).remove(u'¶').simplified()
                             != ours.value(place(catalogBook->code, key->getChapter(), key->getVerse()));
            }
        }
        EXPECT_TRUE(differ.isEmpty()) << module << ": " << differ.size() << " verses differ: " << qPrintable(differ.mid(0, 10).join(", "));
        std::printf("%s: words set apart in %d verses of Genesis, Psalms, Isaiah, Matthew, John, Romans, Revelation\n", module, separated);
    }

    const ImportResult<TranslationImport::Imported>& web = moduleRead("engWEB2015eb");
    EXPECT_TRUE(textOf(web, "JHN", 3, 16).contains("his only born Son, that")) << qPrintable(textOf(web, "JHN", 3, 16));
    EXPECT_TRUE(textOf(web, "GEN", 1, 1).contains("God created the heavens")) << qPrintable(textOf(web, "GEN", 1, 1));
    EXPECT_TRUE(textOf(web, "GEN", 2, 4).contains("the day that Yahweh God made")) << qPrintable(textOf(web, "GEN", 2, 4));
}

TEST(SwordImport, AnImportedTextIsSearchedAndInsertedWithUkrainianReferences)
{
    const ImportResult<TranslationImport::Imported>& web = moduleRead("engWEB2015eb");
    ASSERT_TRUE(web.ok()) << qPrintable(why(web));
    QTemporaryDir dir;
    const QString path = dir.filePath("WEB.db");
    BibleDbWriter::write(path, web.value().rows, web.value().translation);
    auto database = std::move(BibleDatabase::open(path)).value();
    BibleSearchService search(database.get());

    const SearchOutcome verse = search.search(u"ів 3:16");
    const auto* results = verse.as<SearchOutcome::Results>();
    ASSERT_TRUE(results);
    MemorySettingsStore settings;
    InsertionPreferences preferences(settings);
    EXPECT_EQ(InsertionFormatter::format(results->items.first(), preferences),
              "«" + textOf(web, "JHN", 3, 16).chopped(1) + "» (Івана 3:16)");
    EXPECT_TRUE(search.search(u"shepherd").is<SearchOutcome::Results>()) << "words of any language";
    EXPECT_EQ(database->translation(), "World English Bible with Deuterocanon");
}

// A module as a user names it: its own name, or its name or abbreviation in any case
// where that names one module (the two Debian modules: engWEB2015eb "WEB", engKJV2006eb "KJV").
TEST(SwordImport, AModuleIsFoundByItsNameOrAbbreviationInAnyCase)
{
    const struct {
        const char* asked;
        std::optional<QString> found;
    } cases[] = {
        {"engWEB2015eb", QString("engWEB2015eb")}, {"ENGweb2015EB", QString("engWEB2015eb")},
        {"WEB", QString("engWEB2015eb")},          {"web", QString("engWEB2015eb")},
        {"kjv", QString("engKJV2006eb")},          {"NOPE", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& each : cases) {
        const ImportResult<QString> resolved = SwordImport::resolve(QString::fromUtf8(each.asked));
        EXPECT_EQ(resolved.ok() ? std::optional(resolved.value()) : std::nullopt, each.found) << each.asked;
        EXPECT_TRUE(resolved.ok() || !resolved.error().message.isEmpty()) << each.asked << ": says why";
    }
}
