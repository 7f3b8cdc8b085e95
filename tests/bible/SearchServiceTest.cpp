/*
 * Sends queries to a search service over a small fixture database and compares the answers with
 * tables of expected text. The two describe overloads flatten an answer to one short string, so a
 * single comparison checks its kind, its rows and their order. The fixture class writes and opens
 * a new database for each test and gives the service a plain pointer to it; a test can then change
 * the file by its path while the service stays open. Splitting a query into terms, and a service
 * without a database, are tested without that fixture.
 */
#include "BibleSearchService.h"
#include "FixtureBible.h"

#include "QtPrinters.h"

#include "TextNormalization.h"

#include <gtest/gtest.h>

namespace {

// "GEN.1.2*" — an item as book, chapter, verses, with * when found through other forms
// and "(chapter)" for a whole chapter: compact enough for tables of cases.
QString describe(const SearchResultItem& item)
{
    QStringList verses;
    for (const VerseRecord& v : item.verses)
        verses.append(QString::number(v.verse));
    // Verse numbers are joined by commas, so John 3:4-5 in one item reads "JHN.3.4,5", while two
    // items of one verse each read "JHN.3.4 JHN.3.5".
    return QStringLiteral("%1.%2.%3%4%5")
        .arg(item.book.code)
        .arg(item.chapter)
        .arg(verses.join(u','))
        .arg(item.matchedOtherWordForms ? "*" : "")
        .arg(item.isWholeChapter ? "(chapter)" : "");
}

// Asks for one kind after another; as gives null for a kind the outcome does not hold. What
// matches none of the four is reported as idle, so a new kind needs its own branch here.
QString describe(const SearchOutcome& outcome)
{
    auto items = [](const SearchResultItems& list) {
        QStringList parts;
        for (const SearchResultItem& item : list)
            parts.append(describe(item));
        return parts.join(u' ');
    };
    auto books = [](const QList<BibleBook>& list) {
        QStringList codes;
        for (const BibleBook& b : list)
            codes.append(b.code);
        return codes.join(u',');
    };
    if (const auto* r = outcome.as<SearchOutcome::Results>())
        return QStringLiteral("results: ") + items(r->items);
    if (const auto* b = outcome.as<SearchOutcome::BookSuggestions>())
        return QStringLiteral("books: ") + books(b->books);
    // Both values go into one arg call, so a percent sign in the first cannot be taken for the
    // place of the second.
    if (const auto* br = outcome.as<SearchOutcome::BooksAndResults>())
        return QStringLiteral("books: %1; results: %2").arg(books(br->books), items(br->results));
    if (const auto* m = outcome.as<SearchOutcome::Message>())
        return QStringLiteral("message: ") + m->text;
    return QStringLiteral("idle");
}

class SearchServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = FixtureBible::write(dir);
        // The database arrives in a unique_ptr, which cannot be copied; calling value on an rvalue
        // lets it be moved out of the result.
        database = std::move(BibleDatabase::open(path)).value();
        service = std::make_unique<BibleSearchService>(database.get());
    }

    // Members are destroyed from the last to the first: the service goes before the database it
    // points to, and the folder with the file goes last.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<BibleDatabase> database;
    std::unique_ptr<BibleSearchService> service;
};

}  // namespace

// Row order is part of each expected string. For "любов", John 3:2 holds both "любов" and "любові"
// but is listed once, as an exact match, and 1CO.13.4 follows with a star. A bare chapter is one
// item, while "пс 23:" gives an item for each of its six verses. A verse range is cut to the
// verses there are ("ів 3:4-9" gives 4 and 5), but a reversed one finds nothing, and "ів 3-5"
// gives chapter 3 alone.
TEST_F(SearchServiceTest, Outcomes)
{
    const std::pair<QString, QString> cases[] = {
        // idle
        {"", "idle"},
        {"   ", "idle"},
        {"?!", "idle"},
        {"«»", "idle"},
        // references
        {"ів 3:2", "results: JHN.3.2"},
        {"ів 3", "results: JHN.3.1,2,3,4,5(chapter)"},
        {"пс 23", "results: PSA.23.1,2,3,4,5,6(chapter)"},
        {"пс 23:", "results: PSA.23.1 PSA.23.2 PSA.23.3 PSA.23.4 PSA.23.5 PSA.23.6"},
        {"пс 23:1", "results: PSA.23.1"},
        {"ів 3:2-4", "results: JHN.3.2,3,4"},
        {"ів 3:4-9", "results: JHN.3.4,5"},
        {"ів 3-5", "results: JHN.3.1,2,3,4,5(chapter)"},
        // reference messages
        {"ів 0", "message: Вірш не знайдено"},
        {"ів 22", "message: Вірш не знайдено"},
        {"ів 3:0", "message: Вірш не знайдено"},
        {"ів 3:18-16", "message: Вірш не знайдено"},
        {"ів 4", "message: Вірш не знайдено"},
        {"ів 3:16-", "message: Не вдалося визначити біблійну книгу"},
        // a psalm as Ukrainian Bibles write it (read in front of the parser)
        {"псалом 23", "results: PSA.23.1,2,3,4,5,6(chapter)"},
        // book prefixes
        {"ів", "books: JHN,1JN,2JN,3JN"},
        {"мат", "books: MAT; results: GEN.1.2*"},
        {"луки", "books: LUK"},
        {"1кор", "books: 1CO"},
        // word searches: exact forms first, then other forms
        {"любов", "results: GEN.1.3 JHN.3.2 1CO.13.4*"},
        {"світл", "results: GEN.1.2* JHN.3.4*"},
        {"бог є любов", "results: JHN.3.2"},
        {"Об’явлення", "books: REV; results: JHN.3.5"},
        {"обявлення", "books: REV; results: JHN.3.5"},
        {"об'явлення прийшло", "results: JHN.3.5"},
        {"зебра", "message: Нічого не знайдено"},
        // exact searches never take other forms
        {"«світ»", "results: JHN.3.4"},
        {"«любов»", "results: GEN.1.3 JHN.3.2"},
        {"«є любов»", "results: JHN.3.2"},
        {"«любов є»", "message: Нічого не знайдено"},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(describe(service->search(query)), expected) << qPrintable(query);
}

TEST_F(SearchServiceTest, ItemLabels)
{
    const SearchOutcome psalm = service->search(u"пс 23");
    // This is a reference into the outcome's list, so the outcome is kept in a named variable for
    // as long as the item is used.
    const SearchResultItem& item = psalm.as<SearchOutcome::Results>()->items.first();
    EXPECT_EQ(item.verseLabel(), "1–6");
    EXPECT_EQ(item.displayReference(), "Псалми 23:1–6");
    // The id has a plain hyphen where the labels have an en dash.
    EXPECT_EQ(item.id(), "PSA.23.1-6");
    // Six verses were found, but the preview is the text of the first alone.
    EXPECT_EQ(item.previewText(), "Пісня пастуха про зелені пасовища.");

    // Copied, not referenced: the outcome it comes from is a temporary that is gone after this
    // statement.
    const SearchResultItem single = service->search(u"ів 3:4-9").as<SearchOutcome::Results>()->items.first();
    EXPECT_EQ(single.displayReference(), "Івана 3:4–5") << "the label shows the verses found";

    // An item without verses still has to give labels: the reference stops at the chapter, and the
    // id has zeros for both ends of the range.
    SearchResultItem bare{item.book, 23, {}, true, false};
    EXPECT_EQ(bare.verseLabel(), "");
    EXPECT_EQ(bare.displayReference(), "Псалми 23");
    EXPECT_EQ(bare.id(), "PSA.23.0-0");
    EXPECT_EQ(bare.previewText(), "");
}

// The count takes in exact and other forms: "любов" gives 3 (two exact verses and one starred),
// and the same word in quotes gives 2. A word search that finds nothing has no count rather than
// zero, as have references and queries answered by books alone.
TEST_F(SearchServiceTest, WordMatchCount)
{
    const std::pair<QString, std::optional<qint64>> cases[] = {
        {"любов", 3},
        {"«любов»", 2},
        {"«є любов»", 1},
        {"світл", 2},
        {"мат", 1},
        {"ів", std::nullopt},
        {"ів 3:2", std::nullopt},
        {"1кор", std::nullopt},
        {"зебра", std::nullopt},
        {"", std::nullopt},
        {"?!", std::nullopt},
        {"псалом 23", std::nullopt},  // a reference, not words
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(service->wordMatchCount(query), expected) << qPrintable(query);
}

TEST_F(SearchServiceTest, BeginningsAreTheFirstRowsOfTheWhole)
{
    // Item count of an outcome's verse list.
    auto rowCount = [](const SearchOutcome& outcome) -> qsizetype {
        if (const auto* r = outcome.as<SearchOutcome::Results>())
            return r->items.size();
        if (const auto* br = outcome.as<SearchOutcome::BooksAndResults>())
            return br->results.size();
        return 0;
    };
    // The outcome is taken by value, so cutting it leaves the whole one intact for the next limit.
    auto firstRows = [](SearchOutcome outcome, qint64 rows) {
        if (auto* r = std::get_if<SearchOutcome::Results>(&outcome.value))
            r->items.resize(std::min<qsizetype>(rows, r->items.size()));
        if (auto* br = std::get_if<SearchOutcome::BooksAndResults>(&outcome.value))
            br->results.resize(std::min<qsizetype>(rows, br->results.size()));
        return outcome;
    };
    // Exact forms then other forms (a verse of both lists once), books with verses,
    // a phrase, messages.
    for (const QString query : {"любов", "світл", "мат", "бог є любов", "«любов»", "зебра", ""}) {
        const SearchOutcome whole = service->search(query);
        for (const qint64 rows : {1, 2, 3, 10}) {
            const BibleSearchService::Beginning beginning = service->searchBeginning(query, rows);
            EXPECT_EQ(describe(beginning.outcome), describe(firstRows(whole, rows))) << qPrintable(query) << " " << rows;
            // A limit equal to the number of rows already counts as whole: "любов" has 3 rows, so
            // 1 and 2 are partial, 3 and 10 whole. Outcomes without verse rows count 0 and so are
            // whole at each limit.
            EXPECT_EQ(beginning.isWhole, rowCount(whole) <= rows) << qPrintable(query) << " " << rows;
        }
    }
    // References are read whole.
    const BibleSearchService::Beginning verses = service->searchBeginning(u"пс 23:", 2);
    // Six verses come back although the limit is 2.
    EXPECT_EQ(describe(verses.outcome), describe(service->search(u"пс 23:")));
    EXPECT_TRUE(verses.isWhole);
}

// A pasted page answers as its opening words do, and a word typed over and over as
// the word once: every query costs what a short one does.
TEST_F(SearchServiceTest, LongQueriesAreBoundedToTheirOpeningWords)
{
    // The added words all differ, so the limit on words is what shortens the page, not the
    // dropping of repeats.
    QString page = QStringLiteral("любов");
    for (int i = 0; i < 5000; ++i)
        page += QStringLiteral(" слово%1").arg(i);
    EXPECT_EQ(BibleSearchService::searchTerms(page).size(), TextNormalization::maxQueryWords);
    EXPECT_EQ(BibleSearchService::searchTerms(page).first(), "любов");
    QStringList opening = page.split(u' ').mid(0, TextNormalization::maxQueryWords);
    EXPECT_EQ(describe(service->search(page)), describe(service->search(opening.join(u' '))));
    EXPECT_EQ(describe(service->search(QStringLiteral("любов ").repeated(10000))), describe(service->search(u"любов")));
    EXPECT_EQ(describe(service->search(QStringLiteral("пс 23 ").repeated(2000))), describe(service->search(u"пс 23 пс 23")))
        << "as words, not read as a list of passages";
}

TEST_F(SearchServiceTest, VersesOfUnknownBooksAreDropped)
{
    // Without this change the same query also lists 1CO.13.4 as its third row.
    FixtureBible::exec(path, "UPDATE verses SET book_code = 'XYZ' WHERE book_code = '1CO'");
    EXPECT_EQ(describe(service->search(u"любов")), "results: GEN.1.3 JHN.3.2");
}

TEST_F(SearchServiceTest, DatabaseFailuresBecomeMessages)
{
    // The message shown is one for every failure; beneath it, SQLite's own words.
    const auto cause = [&](QStringView query) -> QString {
        const SearchOutcome outcome = service->search(query);
        const auto* message = outcome.as<SearchOutcome::Message>();
        // The fixed text stands in for a missing cause, so the checks below fail with something
        // readable instead of following a null pointer.
        return message && message->cause ? message->cause->message : QStringLiteral("(no cause)");
    };
    // The tables go one at a time: without verses_fts word searches fail while references can
    // still be read from verses; once verses is dropped too, references fail as well.
    FixtureBible::exec(path, "DROP TABLE verses_fts");
    EXPECT_EQ(describe(service->search(u"любов")), "message: Помилка бази даних");
    EXPECT_TRUE(cause(u"любов").contains("verses_fts")) << qPrintable(cause(u"любов"));
    EXPECT_EQ(describe(service->search(u"мат")), "books: MAT") << "a failed word search falls back to books";
    EXPECT_EQ(service->wordMatchCount(u"любов"), std::nullopt);
    EXPECT_EQ(describe(service->search(u"пс 23")), "results: PSA.23.1,2,3,4,5,6(chapter)");

    FixtureBible::exec(path, "DROP TABLE verses");
    EXPECT_EQ(describe(service->search(u"пс 23")), "message: Помилка бази даних");
    EXPECT_TRUE(cause(u"пс 23").contains("verses")) << qPrintable(cause(u"пс 23"));
    EXPECT_EQ(describe(service->search(u"ів 22")), "message: Вірш не знайдено") << "no read for a chapter outside the book";
}

TEST(SearchServiceWithoutDatabase, EveryReadIsADatabaseError)
{
    const BibleSearchService service(nullptr);
    EXPECT_EQ(describe(service.search(u"пс 23")), "message: Помилка бази даних");
    EXPECT_EQ(describe(service.search(u"любов")), "message: Помилка бази даних");
    // Book suggestions come without reading the database, so this query is still answered.
    EXPECT_EQ(describe(service.search(u"ів")), "books: JHN,1JN,2JN,3JN");
    EXPECT_EQ(service.wordMatchCount(u"любов"), std::nullopt);
}

// Terms come out in lower case, without apostrophes, split at hyphens and colons, and with repeats
// kept. In the decomposed case, и followed by U+0306 becomes the single letter й.
TEST(SearchTerms, SplitLikeTheIndex)
{
    const std::pair<QString, QStringList> cases[] = {
        {"Бог є Любов", {"бог", "є", "любов"}},
        {"об’явлення", {"обявлення"}},
        {"Бог-Отець", {"бог", "отець"}},
        {"ів 3:16", {"ів", "3", "16"}},
        {"любов любов", {"любов", "любов"}},
        {QString::fromUtf16(u"и\u0306ти"), {"йти"}},
        {"…", {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(BibleSearchService::searchTerms(text), expected) << qPrintable(text);
    EXPECT_TRUE(BibleSearchService::isWordLike(u"мат"));
    EXPECT_TRUE(BibleSearchService::isWordLike(u"ісус"));
    EXPECT_FALSE(BibleSearchService::isWordLike(u"ів"));
    EXPECT_FALSE(BibleSearchService::isWordLike(u"1кор"));
    EXPECT_FALSE(BibleSearchService::isWordLike(u"ів:"));
}
