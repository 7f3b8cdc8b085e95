// References as Ukrainian readers write them: every wider form, and the parser's own
// outcome kept for everything it already reads.

#include "BibleReferenceReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* code;
    qint64 chapter;
    std::optional<qint64> verseStart;
    std::optional<qint64> verseEnd;
};

std::optional<Expected> referenceOf(const QString& query)
{
    const ParsedQuery parsed = BibleReferenceReader::parse(query);
    const auto* reference = parsed.as<ParsedQuery::Reference>();
    if (!reference)
        return std::nullopt;
    const BibleReference& r = reference->reference;
    static QByteArray code;
    code = r.book.code.toLatin1();
    return Expected{code.constData(), r.chapter, r.verseStart, r.verseEnd};
}

// The query read as passages, and how many, written back the Ukrainian way.
struct PassagesRead {
    qsizetype count = -1;  // -1: not read as passages
    QString text;
};

PassagesRead passagesOf(const char* query)
{
    const ParsedQuery parsed = BibleReferenceReader::parse(QString::fromUtf8(query));
    const auto* read = parsed.as<ParsedQuery::Passages>();
    if (!read)
        return {};
    return {read->passages.size(), BibleReferenceReader::passagesText(read->passages)};
}

}  // namespace

TEST(BibleReferenceReader, TheFormsUkrainianBiblesWrite)
{
    const std::pair<const char*, Expected> cases[] = {
        // Abbreviations that are not prefixes of the catalog's names.
        {"Мт 5:3", {"MAT", 5, 3, {}}},
        {"Мк 1:1", {"MRK", 1, 1, {}}},
        {"Мр 16:15", {"MRK", 16, 15, {}}},
        {"Лк 2:11", {"LUK", 2, 11, {}}},
        {"Ін 1:1", {"JHN", 1, 1, {}}},
        {"Йн 14:6", {"JHN", 14, 6, {}}},
        {"Діян 2:38", {"ACT", 2, 38, {}}},
        {"Флм 1:6", {"PHM", 1, 6, {}}},
        {"Еккл 12:13", {"ECC", 12, 13, {}}},
        {"Неем 8:10", {"NEH", 8, 10, {}}},
        {"Овд 1:3", {"OBA", 1, 3, {}}},
        {"Ог 1:5", {"HAG", 1, 5, {}}},
        {"Мих 6:8", {"MIC", 6, 8, {}}},
        {"Прип 3:5-6", {"PRO", 3, 5, 6}},
        {"Повт 6:5", {"DEU", 6, 5, {}}},
        {"Євр 11:1", {"HEB", 11, 1, {}}},
        // Other names of books, and the Synodal tradition's.
        {"Левит 19:18", {"LEV", 19, 18, {}}},
        {"Повторення Закону 6:4", {"DEU", 6, 4, {}}},
        {"Приповісті 3:5", {"PRO", 3, 5, {}}},
        {"Екклезіяста 3:1", {"ECC", 3, 1, {}}},
        {"Екклезіяст 3:1", {"ECC", 3, 1, {}}},
        {"Пісня над піснями 2:4", {"SNG", 2, 4, {}}},
        {"Неемії 8:10", {"NEH", 8, 10, {}}},
        {"Михея 6:8", {"MIC", 6, 8, {}}},
        {"Овдія 1:3", {"OBA", 1, 3, {}}},
        {"Огія 1:5", {"HAG", 1, 5, {}}},
        {"Авакума 2:4", {"HAB", 2, 4, {}}},
        {"1 Самуїлова 17:45", {"1SA", 17, 45, {}}},
        {"2 Самуїлова 7:12", {"2SA", 7, 12, {}}},
        {"1 Хроніки 16:34", {"1CH", 16, 34, {}}},
        {"Ісая 53:5", {"ISA", 53, 5, {}}},
        {"Йоана 1:1", {"JHN", 1, 1, {}}},
        {"Іоана 3:16", {"JHN", 3, 16, {}}},
        {"1 Коринфян 13:4", {"1CO", 13, 4, {}}},
        {"1 Фессалонікійців 5:16", {"1TH", 5, 16, {}}},
        {"Апокаліпсис 22:20", {"REV", 22, 20, {}}},
        {"1 Царств 17:45", {"1SA", 17, 45, {}}},
        {"3 Царств 18:21", {"1KI", 18, 21, {}}},
        {"4 Царств 2:11", {"2KI", 2, 11, {}}},
        {"2 Параліпоменон 7:14", {"2CH", 7, 14, {}}},
        {"Матфея 5:3", {"MAT", 5, 3, {}}},
        {"Іоанна 3:16", {"JHN", 3, 16, {}}},
        // Leading words of titles.
        {"Від Івана 3:16", {"JHN", 3, 16, {}}},
        {"Євангеліє від Матвія 5:3", {"MAT", 5, 3, {}}},
        {"Євангеліє Луки 2:11", {"LUK", 2, 11, {}}},
        {"Послання до Римлян 8:28", {"ROM", 8, 28, {}}},
        {"Послання св. апостола Павла до Римлян 8:28", {"ROM", 8, 28, {}}},
        {"Книга пророка Ісаї 53:5", {"ISA", 53, 5, {}}},
        {"Книга Рут 1:16", {"RUT", 1, 16, {}}},
        {"Соборне послання св. апостола Якова 1:5", {"JAS", 1, 5, {}}},
        {"Перша книга Мойсеєва 1:1", {"GEN", 1, 1, {}}},
        {"Друга книга Мойсеєва 20:3", {"EXO", 20, 3, {}}},
        {"Об'явлення св. Івана Богослова 21:4", {"REV", 21, 4, {}}},
        // Ordinals and numerals before a book.
        {"1-е Коринтян 13:4", {"1CO", 13, 4, {}}},
        {"1-а Петра 5:7", {"1PE", 5, 7, {}}},
        {"1-ше Івана 4:8", {"1JN", 4, 8, {}}},
        {"Перше послання до коринтян 13:4-7", {"1CO", 13, 4, 7}},
        {"Друге Тимофію 3:16", {"2TI", 3, 16, {}}},
        {"Третє Івана 1:4", {"3JN", 1, 4, {}}},
        {"I Кор 13", {"1CO", 13, {}, {}}},
        {"II Тим 3:16", {"2TI", 3, 16, {}}},
        {"ІІ Петра 3:9", {"2PE", 3, 9, {}}},  // Cyrillic І
        // A verse of a one-chapter book.
        {"Юди 3", {"JUD", 1, 3, {}}},
        {"Флм 6", {"PHM", 1, 6, {}}},
        {"Авдія 5", {"OBA", 1, 5, {}}},
        {"2 Івана 6", {"2JN", 1, 6, {}}},
        // The books of Moses by their number in words or digits (also "Мойсеева"),
        // ordinals followed by a period, an abbreviated first word, the Synodal Kings in
        // words, genitive and full titles, the letters printed either way (Є/Е, И/І).
        {"Третя книга Мойсеєва 19:18", {"LEV", 19, 18, {}}},
        {"Третя книга Мойсеева 19:18", {"LEV", 19, 18, {}}},
        {"Перша книга Мойсеева 1:1", {"GEN", 1, 1, {}}},
        {"3-я книга Мойсеєва 19:18", {"LEV", 19, 18, {}}},
        {"5 книга Мойсеєва 6:4", {"DEU", 6, 4, {}}},
        {"I. Коринтян 13:4", {"1CO", 13, 4, {}}},
        {"1-е. Петра 1:3", {"1PE", 1, 3, {}}},
        {"2-а. Тимофію 3:16", {"2TI", 3, 16, {}}},
        {"II. Тим 3:16", {"2TI", 3, 16, {}}},
        {"Посл. до Євреїв 11:1", {"HEB", 11, 1, {}}},
        {"Пісн. пісень 2:1", {"SNG", 2, 1, {}}},
        {"Третя Царів 3:5", {"1KI", 3, 5, {}}},
        {"Четверта Царів 2:11", {"2KI", 2, 11, {}}},
        {"Книга Чисел 6:24", {"NUM", 6, 24, {}}},
        {"Книга пророка Єремії 29:11", {"JER", 29, 11, {}}},
        {"Книга Йовова 19:25", {"JOB", 19, 25, {}}},
        {"Псалмів 23:1", {"PSA", 23, 1, {}}},
        {"Книга Приповістей 3:5", {"PRO", 3, 5, {}}},
        {"Об'явлення Івана Богослова 21:4", {"REV", 21, 4, {}}},
        {"Євангеліє від св. Луки 2:11", {"LUK", 2, 11, {}}},
        {"Єфесян 2:8", {"EPH", 2, 8, {}}},
        {"Эфесян 2:8", {"EPH", 2, 8, {}}},
        {"Еклезіяста 3:1", {"ECC", 3, 1, {}}},
        {"Філіп'ян 4:13", {"PHP", 4, 13, {}}},
        {"Филипян 4:13", {"PHP", 4, 13, {}}},
        {"Міхея 6:8", {"MIC", 6, 8, {}}},
        {"Йоана 3:16", {"JHN", 3, 16, {}}},
        {"Іоанна 3:16", {"JHN", 3, 16, {}}},
        // Typing.
        {"Ів3:16", {"JHN", 3, 16, {}}},
        {"1Кор13:4", {"1CO", 13, 4, {}}},
        {"Ів\u00A03:16", {"JHN", 3, 16, {}}},
        {"Ів\t3:16", {"JHN", 3, 16, {}}},
        {"Iв 3:16", {"JHN", 3, 16, {}}},  // Latin I
        {"Pим 8:28", {"ROM", 8, 28, {}}},  // Latin P
        {"Псалом 23", {"PSA", 23, {}, {}}},
        {"Псалом 91:1", {"PSA", 91, 1, {}}},
    };
    for (const auto& [query, expected] : cases) {
        const std::optional<Expected> got = referenceOf(QString::fromUtf8(query));
        ASSERT_TRUE(got) << query;
        EXPECT_STREQ(got->code, expected.code) << query;
        EXPECT_EQ(got->chapter, expected.chapter) << query;
        EXPECT_EQ(got->verseStart, expected.verseStart) << query;
        EXPECT_EQ(got->verseEnd, expected.verseEnd) << query;
    }
}

// Everything the parser reads to a passage that exists stays as it reads it (ties
// whose first book has the chapter included), and words stay words even when they begin
// with a title's word.
TEST(BibleReferenceReader, TheParsersOwnOutcomesStand)
{
    const char* queries[] = {
        "ів 3:16", "Ів 3:16", "1 кор 13:4-7", "пс 23", "пс 23:", "іс 10:5", "іс", "мат", "ма", "буття 1",
        "любов", "бог є любов", "«віра»", "\"і\"", "", "  ", "ів 99", "ів 3:999", "зебра 3:16", "1 1",
        "від гріха", "і бог", "до кінця", "книга життя", "послання любові", "св. письмо", "перше кохання",
    };
    for (const char* query : queries) {
        const QString q = QString::fromUtf8(query);
        EXPECT_EQ(BibleReferenceReader::parse(q), BibleReferenceParser::parse(q)) << query;
    }
}

// A name two books share goes to the catalog's first, unless that book lacks the
// chapter and another of the tie has it: "Іс 55:1" is Ісаї (Книга Ісуса Навина has 24
// chapters), "Ав 3:17" Аввакума (Авдія has one). Both ways, in every form that reads it.
TEST(BibleReferenceReader, ATieGoesToTheBookThatHasTheChapter)
{
    const std::pair<const char*, const char*> cases[] = {
        // the first book lacks it: the other
        {"Іс 55:1", "ISA"}, {"іс 61", "ISA"}, {"Іс. 53:5", "ISA"}, {"ав 3:17", "HAB"}, {"Ав 2:4", "HAB"},
        // the first book has it: the parser's reading stands
        {"Іс 1:1", "JOS"}, {"іс 24", "JOS"}, {"ав 1:3", "OBA"}, {"ав 3", "OBA"},
        // no book of the tie has it: the first, as the parser reads it
        {"іс 99:1", "JOS"},
    };
    for (const auto& [query, code] : cases) {
        const std::optional<Expected> r = referenceOf(QString::fromUtf8(query));
        ASSERT_TRUE(r) << query;
        EXPECT_STREQ(r->code, code) << query;
    }
    // A stretch and a list read the tie the same way.
    const std::pair<const char*, const char*> passages[] = {
        {"Іс 60:1–61:3", "Ісаї 60:1–61:3"},
        {"Іс 53:5; 55:1", "Ісаї 53:5; 55:1"},
        {"Рим 3:23; Іс 53:5, 6", "Римлян 3:23; Ісаї 53:5, 6"},
        {"Іс 1:1–2:3", "Книга Ісуса Навина 1:1–2:3"},
    };
    for (const auto& [query, text] : passages)
        EXPECT_EQ(passagesOf(query).text, QString::fromUtf8(text)) << query;
}

// "BOOK N-M" without a colon is chapters N to M, whatever the name's form, where both
// chapters exist; otherwise the parser's reading (chapter N) stands.
TEST(BibleReferenceReader, AChapterRangeIsAChapterRangeWhateverTheNamesForm)
{
    const std::pair<const char*, const char*> ranges[] = {
        {"Мт 5-7", "Матвія 5–7"}, {"Матв 5-7", "Матвія 5–7"}, {"Матвія 5-7", "Матвія 5–7"},
        {"Луки 1-2", "Луки 1–2"}, {"Дії 1–4", "Дії 1–4"}, {"Вих 19-20", "Вихід 19–20"},
        {"Пс 120-134", "Псалми 120–134"}, {"ів 3-5", "Івана 3–5"}, {"Від Івана 3—4", "Івана 3–4"},
    };
    for (const auto& [query, text] : ranges) {
        const PassagesRead read = passagesOf(query);
        EXPECT_EQ(read.count, 1) << query << ": one passage";
        EXPECT_EQ(read.text, QString::fromUtf8(text)) << query;
    }
    // Not both chapters there, or not a range: the parser's reading.
    for (const char* query : {"ів 3-50", "ів 5-3", "ів 3-3", "ів 3:5-7"}) {
        const QString q = QString::fromUtf8(query);
        EXPECT_EQ(BibleReferenceReader::parse(q), BibleReferenceParser::parse(q)) << query;
    }
}

// Chapter ranges, stretches across chapters and lists: passages, written back the
// Ukrainian way. One passage inside one chapter is a plain reference.
TEST(BibleReferenceReader, PassagesAndLists)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Мт 5-7", "Матвія 5–7"},
        {"Бут 1:1–2:3", "Буття 1:1–2:3"},
        {"Бут 1:1-2:3", "Буття 1:1–2:3"},
        {"Ів 3:16,18", "Івана 3:16, 18"},
        {"Ів 3:16-18, 21", "Івана 3:16–18, 21"},
        {"Ів 3:16,18; Рим 3:23; 6:23", "Івана 3:16, 18; Римлян 3:23; 6:23"},
        {"Рим 3:23; 1 Кор 1:18", "Римлян 3:23; 1 Коринтян 1:18"},
        {"Від Матвія 5:3; 6:9-13", "Матвія 5:3; 6:9–13"},
        {"Мт 5-7:12", "Матвія 5–7:12"},
    };
    for (const auto& [query, text] : cases)
        EXPECT_EQ(passagesOf(query).text, QString::fromUtf8(text)) << query;
    // Read as a reference (one chapter), or not at all.
    EXPECT_TRUE(BibleReferenceReader::parse(u"Мт 5:3-12").is<ParsedQuery::Reference>());
    EXPECT_TRUE(BibleReferenceReader::parse(u"Мт 5").is<ParsedQuery::Reference>());
    EXPECT_FALSE(BibleReferenceReader::parse(u"Мт 5:3; ;").is<ParsedQuery::Passages>());
    EXPECT_FALSE(BibleReferenceReader::parse(u"3:16; 4:1").is<ParsedQuery::Passages>()) << "no book at all";
}

TEST(BibleReferenceReader, ANameAloneIsThatBook)
{
    for (const char* query : {"Левит", "Мт", "Апокаліпсис", "Від Луки"}) {
        const ParsedQuery parsed = BibleReferenceReader::parse(QString::fromUtf8(query));
        const auto* prefix = parsed.as<ParsedQuery::BookPrefix>();
        ASSERT_TRUE(prefix) << query;
        EXPECT_EQ(prefix->suggestions.size(), 1) << query;
        EXPECT_EQ(prefix->input, QString::fromUtf8(query)) << query;
    }
}

// Digits of other scripts match the patterns' \d but are not ASCII: they are read as
// the digits they are, in a reference and in a list alike (they once left a number
// unread and a memory address printed in its place).
TEST(BibleReferenceReader, DigitsOfOtherScriptsAreReadAsTheirValue)
{
    const std::pair<const char*, Expected> references[] = {
        {"ів ３:１６", {"JHN", 3, 16, {}}},           // fullwidth, as an East Asian keyboard types them
        {"ів ٣:١٦", {"JHN", 3, 16, {}}},              // Arabic-Indic
        {"пс ２３", {"PSA", 23, {}, {}}},
        {"1 кор 13:４-７", {"1CO", 13, 4, 7}},        // mixed with ASCII
    };
    for (const auto& [query, expected] : references) {
        const std::optional<Expected> read = referenceOf(QString::fromUtf8(query));
        ASSERT_TRUE(read) << query;
        EXPECT_STREQ(read->code, expected.code) << query;
        EXPECT_EQ(read->chapter, expected.chapter) << query;
        EXPECT_EQ(read->verseStart, expected.verseStart) << query;
        EXPECT_EQ(read->verseEnd, expected.verseEnd) << query;
    }
    EXPECT_EQ(passagesOf("Ів ３:１６,１８; Рим ３:２３").text, QString::fromUtf8("Івана 3:16, 18; Римлян 3:23"));
    EXPECT_EQ(passagesOf("Мт ５-７").text, QString::fromUtf8("Матвія 5–7"));
}
