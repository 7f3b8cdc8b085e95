/*
 * Checks the exact text made from found verses under each kind of insertion choice. A result is
 * built from verse numbers and texts, the choices are set in preferences over a store in memory,
 * and the formatter's string is compared whole. With verse numbers off, the format kind or the
 * custom template shapes the text; with them on, the verses become numbered lines or one line,
 * with the reference set apart by a blank line. Both ways tidy the end of the last verse, but a
 * closing full stop is dropped only when numbers are off.
 */
#include "InsertionFormatter.h"
#include "RecordingSettingsStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The list counts from 0, so index 42 is book 43, the number item() writes into its verse records;
// the two must agree.
const BibleBook& john()
{
    return BibleBook::all()[42];
}

// Builds a result in one book and chapter, with the verses in the order given. Nothing is sorted
// or filled in, so an expected range such as 16–17 comes from the numbers passed here.
SearchResultItem item(std::initializer_list<std::pair<qint64, const char*>> verses, qint64 chapter = 3)
{
    SearchResultItem result{john(), chapter, {}, false, false};
    for (const auto& [number, text] : verses)
        result.verses.append(VerseRecord{43, "JHN", "Івана", chapter, number, QString::fromUtf8(text)});
    return result;
}

// Filled by position, so the order of the fields matters to every case below. Left-out fields take
// the defaults here, but an explicit {} for an enum gives its zero value instead; the cases that
// do so have numbers off, where style and position play no part.
struct Settings {
    bool numbers;
    NumberedStyle style = NumberedStyle::Multiline;
    ReferencePosition position = ReferencePosition::After;
    FormatKind kind = FormatKind::TextWithReference;
    QString customTemplate = InsertionPreferences::defaultCustomTemplate;
};

// Sets all five preferences in a new store on each call, so no choice carries over from one case
// to the next.
QString formatWith(const SearchResultItem& result, const Settings& s)
{
    MemorySettingsStore store;
    InsertionPreferences preferences(store);
    preferences.setIncludeVerseNumbers(s.numbers);
    preferences.setNumberedStyle(s.style);
    preferences.setNumberedReferencePosition(s.position);
    preferences.setFormatKind(s.kind);
    preferences.setCustomTemplate(s.customTemplate);
    return InsertionFormatter::format(result, preferences);
}

}  // namespace

TEST(InsertionFormatter, WorkedExamples)
{
    // Only verse 17 ends in a full stop. Without numbers the two are joined by a space and that
    // stop goes, giving "текст вірша текст вірша"; with numbers it stays.
    const SearchResultItem twoVerses = item({{16, "текст вірша"}, {17, "текст вірша."}});
    using enum NumberedStyle;
    using enum ReferencePosition;
    using enum FormatKind;
    const std::pair<Settings, QString> cases[] = {
        {{false, Multiline, After, TextWithReference}, "«текст вірша текст вірша» (Івана 3:16–17)"},
        {{false, Multiline, After, ReferenceWithText}, "Івана 3:16–17 — «текст вірша текст вірша»"},
        {{false, Multiline, After, ReferenceOnSeparateLine}, "«текст вірша текст вірша»\nІвана 3:16–17"},
        {{false, Multiline, After, TextOnly}, "текст вірша текст вірша"},
        {{false, Multiline, After, Custom, "{book} {chapter}:{verse} {text}"}, "Івана 3:16–17 текст вірша текст вірша"},
        {{true, Multiline, After}, "16. текст вірша\n17. текст вірша.\n\nІвана 3:16–17"},
        {{true, SingleLine, After}, "16. текст вірша 17. текст вірша.\n\nІвана 3:16–17"},
        {{true, Multiline, Before}, "Івана 3:16–17\n\n16. текст вірша\n17. текст вірша."},
        {{true, SingleLine, Before}, "Івана 3:16–17\n\n16. текст вірша 17. текст вірша."},
        // Numbers on: the format and its template are not used.
        {{true, SingleLine, Before, Custom, "{verse}"}, "Івана 3:16–17\n\n16. текст вірша 17. текст вірша."},
    };
    for (const auto& [settings, expected] : cases)
        EXPECT_EQ(formatWith(twoVerses, settings), expected) << qPrintable(expected);

    // One verse gives 3:16, with no range.
    EXPECT_EQ(formatWith(item({{16, "текст вірша"}}), {false}), "«текст вірша» (Івана 3:16)");
    // A closing comma shows that the sentence goes on, so it becomes "..." both with and without
    // numbers.
    EXPECT_EQ(formatWith(item({{16, "текст вірша"}, {17, "текст вірша,"}}), {false}),
              "«текст вірша текст вірша...» (Івана 3:16–17)");
    EXPECT_EQ(formatWith(item({{16, "текст вірша"}, {17, "текст вірша,"}}), {true}),
              "16. текст вірша\n17. текст вірша...\n\nІвана 3:16–17");
}

TEST(InsertionFormatter, TheTranslationTokenIsTheShortNameOfTheOneInUse)
{
    MemorySettingsStore store;
    InsertionPreferences preferences(store);
    preferences.setIncludeVerseNumbers(false);
    preferences.setFormatKind(FormatKind::Custom);
    preferences.setCustomTemplate("«{text}» ({reference}, {translation})");
    const SearchResultItem one = item({{16, "текст вірша."}});
    // The two nullopt arguments leave format and numbering to the preferences; only the
    // translation name is passed in.
    EXPECT_EQ(InsertionFormatter::format(one, preferences, std::nullopt, std::nullopt, "WEB"),
              "«текст вірша» (Івана 3:16, WEB)");
    // Without a name the token becomes empty, but the template's own comma and space stay.
    EXPECT_EQ(InsertionFormatter::format(one, preferences), "«текст вірша» (Івана 3:16, )");
    EXPECT_EQ(InsertionChoices::fillWithSample("{reference} {translation}", "УБО"), "Івана 3:16 УБО");
}

TEST(InsertionFormatter, Endings)
{
    // One verse text with its two expected endings, since only the full stop is treated
    // differently by the two ways.
    struct Case {
        const char* text;
        const char* withoutNumbers;  // {text} of the text-only format
        const char* withNumbers;     // the verse line
    };
    // Trailing spaces, the no-break space included, are dropped. A comma, colon, semicolon or dash
    // becomes "...", and a run of them such as ", – -" gives one ellipsis, not three. A blank text
    // gets none, while a lone comma does.
    const Case cases[] = {
        {"слово, \n", "слово...", "16. слово..."},
        {"кінець.   ", "кінець", "16. кінець."},
        {"слово —", "слово...", "16. слово..."},
        {"слово, – -", "слово...", "16. слово..."},
        {"питання?  ", "питання?", "16. питання?"},
        {"оклик!", "оклик!", "16. оклик!"},
        {"цитата»", "цитата»", "16. цитата»"},
        // An ellipsis is not a full stop: it stays whole, also after ! and ?.
        {"трикрапка...", "трикрапка...", "16. трикрапка..."},
        {"заплакав там..", "заплакав там..", "16. заплакав там.."},
        {"оклик!...", "оклик!...", "16. оклик!..."},
        {"питання?...  ", "питання?...", "16. питання?..."},
        {"еліпсис…", "еліпсис…", "16. еліпсис…"},
        {",", "...", "16. ..."},
        {"   ", "", "16. "},
        {"двокрапка:", "двокрапка...", "16. двокрапка..."},
        {"крапка з комою;\u00A0", "крапка з комою...", "16. крапка з комою..."},
    };
    for (const Case& c : cases) {
        const SearchResultItem one = item({{16, c.text}});
        EXPECT_EQ(formatWith(one, {false, {}, {}, FormatKind::TextOnly}), QString::fromUtf8(c.withoutNumbers)) << c.text;
        // Verse 16 stands alone, so the expected text is its line, a blank line and the reference.
        EXPECT_EQ(formatWith(one, {true}), QString::fromUtf8(c.withNumbers) + "\n\nІвана 3:16") << c.text;
    }
    // Inner verses keep their own punctuation; only the end is tidied.
    EXPECT_EQ(formatWith(item({{1, "перший,"}, {2, "другий."}}), {false, {}, {}, FormatKind::TextOnly}),
              "перший, другий");
    // The comma after verse 1 stays and the one after verse 2 becomes "...": the tidying looks at
    // the last verse only.
    EXPECT_EQ(formatWith(item({{1, "перший,"}, {2, "другий,"}}), {true}), "1. перший,\n2. другий...\n\nІвана 3:1–2");
}

TEST(InsertionFormatter, CustomTemplates)
{
    const SearchResultItem two = item({{16, "а"}, {17, "б."}});
    const SearchResultItem one = item({{16, "а."}});
    // Tokens are case-sensitive, so {Text} stays as typed. A token may be repeated or left out,
    // and an empty template gives empty text, not the default template.
    const std::tuple<QString, SearchResultItem, QString> cases[] = {
        {"{verse}", two, "16–17"},
        {"{verse}", one, "16"},
        {"{chapter}", one, "3"},
        {"{text}|{text}", one, "а|а"},
        {"", one, ""},
        {"без тексту ({reference})", one, "без тексту (Івана 3:16)"},
        {"{Text} {REFERENCE}", one, "{Text} {REFERENCE}"},
        {"{book}", one, "Івана"},
    };
    for (const auto& [templateText, result, expected] : cases)
        EXPECT_EQ(formatWith(result, {false, {}, {}, FormatKind::Custom, templateText}), expected) << qPrintable(templateText);

    // Later placeholders are replaced inside text put in by earlier ones.
    EXPECT_EQ(formatWith(item({{16, "про {book} і {verse}"}}), {false, {}, {}, FormatKind::TextOnly}), "про Івана і 16");

    // With no verses the reference shrinks to book and chapter, "Івана 3", without a colon.
    // {verse} and {text} become empty, so "{verse}|{text}" leaves just the bar.
    const SearchResultItem empty{john(), 3, {}, false, false};
    EXPECT_EQ(formatWith(empty, {false}), "«» (Івана 3)");
    EXPECT_EQ(formatWith(empty, {false, {}, {}, FormatKind::Custom, "{verse}|{text}"}), "|");
}

TEST(InsertionFormatter, ExplicitArgumentsOverridePreferences)
{
    MemorySettingsStore store;
    InsertionPreferences preferences(store);
    const SearchResultItem one = item({{16, "а."}});
    // The format and the numbering flag are given outright, and the stored choices are not
    // changed. The next call overrides numbering alone.
    EXPECT_EQ(InsertionFormatter::format(one, preferences, InsertionFormat::make(FormatKind::TextOnly, {}), false), "а");
    EXPECT_EQ(InsertionFormatter::format(one, preferences, std::nullopt, true), "16. а.\n\nІвана 3:16");
    // Only the Custom kind takes the template passed in; TextOnly keeps its own "{text}". An empty
    // custom template is kept as empty.
    EXPECT_EQ(InsertionFormat::make(FormatKind::TextOnly, "{verse}").templateText(), "{text}");
    EXPECT_EQ(InsertionFormat::make(FormatKind::Custom, "").templateText(), "");
}
