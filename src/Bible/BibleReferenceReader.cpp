#include "BibleReferenceReader.h"

#include "BookNameForms.h"
#include "IcuRegex.h"
#include "TextNormalization.h"

#include <QHash>

namespace BibleReferenceReader {
namespace {

// Latin letters that look like Cyrillic ones, typed by a keyboard in the wrong layout.
QChar cyrillicLookAlike(QChar latin)
{
    static const QHash<char16_t, char16_t> table = {
        {u'a', u'а'}, {u'c', u'с'}, {u'e', u'е'}, {u'i', u'і'}, {u'o', u'о'}, {u'p', u'р'}, {u'x', u'х'},
        {u'y', u'у'}, {u'k', u'к'}, {u'm', u'м'}, {u't', u'т'}, {u'h', u'н'}, {u'b', u'в'},
    };
    return QChar(table.value(latin.unicode(), latin.unicode()));
}

// Latin look-alikes become Cyrillic inside a word that also holds Cyrillic letters.
QString withCyrillicLookAlikes(const QString& text)
{
    QString result;
    for (const QString& word : text.split(u' ')) {
        bool cyrillic = false;
        for (const QString& character : TextNormalization::characters(word))
            cyrillic = cyrillic || TextNormalization::isCyrillic(character);
        QString mapped = word;
        if (cyrillic)
            for (QChar& c : mapped)
                c = cyrillicLookAlike(c);
        if (!result.isEmpty())
            result += u' ';
        result += mapped;
    }
    return result;
}

// A book's number written before its name, as an ordinal, a Roman numeral or a
// digit with an ending; and the text after it.
std::pair<QString, QString> leadingNumber(const QString& text)
{
    static const IcuRegex spelled = IcuRegex::fixed(QStringLiteral(
        "^(перш\\w*|друг\\w*|трет\\w*|четверт\\w*|пят\\w*)\\s+"));
    static const IcuRegex roman = IcuRegex::fixed(QStringLiteral("^(iv|iii|ii|i|іv|ііі|іі|і)\\s+"));
    static const IcuRegex digitWithEnding = IcuRegex::fixed(QStringLiteral("^([1-5])\\s*(?:-\\s*\\w{1,3}\\s+|\\s+|(?=\\D))"));
    if (const auto m = spelled.firstMatch(text)) {
        const QString word = BibleReferenceParser::string(*m, 1, text).value_or(QString());
        static const QStringList stems = {QStringLiteral("перш"), QStringLiteral("друг"), QStringLiteral("трет"),
                                          QStringLiteral("четверт"), QStringLiteral("пят")};
        for (qsizetype i = 0; i < stems.size(); ++i)
            if (word.startsWith(stems[i]))
                return {QString::number(i + 1), text.mid((*m)[0]->end)};
    }
    if (const auto m = roman.firstMatch(text)) {
        const QString numeral = BibleReferenceParser::string(*m, 1, text).value_or(QString());
        QString latin = numeral;
        latin.replace(u'і', u'i');
        static const QStringList order = {QStringLiteral("i"), QStringLiteral("ii"), QStringLiteral("iii"), QStringLiteral("iv")};
        return {QString::number(order.indexOf(latin) + 1), text.mid((*m)[0]->end)};
    }
    if (const auto m = digitWithEnding.firstMatch(text))
        return {BibleReferenceParser::string(*m, 1, text).value_or(QString()), text.mid((*m)[0]->end)};
    return {QString(), text};
}

// Words that stand before a book's name in titles: "Євангеліє від", "Послання св.
// апостола Павла до", "Книга пророка"…, dropped as often as they occur.
QString withoutLeadingWords(QString text)
{
    static const IcuRegex leading = IcuRegex::fixed(QStringLiteral(
        "^(?:святе\\s+|святого\\s+|св\\.?\\s+|євангеліє\\s+|євангелія\\s+|від\\s+|соборне\\s+|соборного\\s+"
        "|послання\\s+|апостола\\s+|павла\\s+|до\\s+|книга\\s+|книги\\s+|пророка\\s+)"));
    for (;;) {
        const std::optional<IcuRegex::Groups> m = leading.firstMatch(text);
        if (!m || !(*m)[0] || (*m)[0]->end == 0)
            return text;
        text = text.mid((*m)[0]->end);
    }
}

// "Юди 3" means verse 3 of its one chapter.
BibleReference asVerseOfOneChapterBook(BibleReference r)
{
    if (r.book.chapterCount == 1 && !r.verseStart && r.chapter > 1) {
        r.verseStart = r.chapter;
        r.chapter = 1;
    }
    return r;
}

ParsedQuery withVerseOfOneChapterBook(ParsedQuery parsed)
{
    if (const auto* reference = parsed.as<ParsedQuery::Reference>())
        return {ParsedQuery::Reference{asVerseOfOneChapterBook(reference->reference)}};
    return parsed;
}

// The wider forms on the canonical query.
std::optional<ParsedQuery> readWiderForms(QStringView query)
{
    const QString text = canonical(query);
    if (text.isEmpty())
        return std::nullopt;
    // 1. The catalog's own names, now that the leading words and numbers are tidied.
    const ParsedQuery core = BibleReferenceParser::parse(text);
    if (core.is<ParsedQuery::Reference>())
        return withVerseOfOneChapterBook(core);
    // 2. The other names and abbreviations.
    const std::optional<BookNameForms::Match> name = BookNameForms::longestAtStart(text);
    if (!name)
        return std::nullopt;
    QStringView rest = QStringView(text).mid(name->length);
    while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'.' || rest.front() == u',' || rest.front() == u':'))
        rest = rest.mid(1);
    // 3. A name alone: that book.
    if (rest.isEmpty())
        return ParsedQuery{ParsedQuery::BookPrefix{TextNormalization::trimmed(query), {name->book}}};
    // 4. Chapter and verses, read as the parser reads them.
    if (const std::optional<BibleReference> reference = BibleReferenceParser::parseChapterVerse(rest, name->book))
        return ParsedQuery{ParsedQuery::Reference{asVerseOfOneChapterBook(*reference)}};
    return std::nullopt;
}

}  // namespace

QString canonical(QStringView query)
{
    // 1. Lower-case, apostrophes removed, every kind of white space one space.
    QString text = TextNormalization::stripApostrophes(TextNormalization::lowercased(TextNormalization::nfc(query)));
    QString spaced;
    for (const QString& character : TextNormalization::characters(text))
        spaced += TextNormalization::isWhitespace(character) ? QStringLiteral(" ") : character;
    text = spaced.simplified();
    // 2. Latin look-alikes inside Cyrillic words.
    text = withCyrillicLookAlikes(text);
    // 3. A number glued to the book's name, either side ("ів3:16", "1кор").
    static const IcuRegex letterThenDigit = IcuRegex::fixed(QStringLiteral("(\\p{L})(\\d)"));
    static const IcuRegex digitThenLetter = IcuRegex::fixed(QStringLiteral("^(\\d)(\\p{L})"));
    text = digitThenLetter.replaceFirst(text, QStringLiteral("$1 $2"));
    for (QString before; before != text;) {
        before = text;
        text = letterThenDigit.replaceFirst(text, QStringLiteral("$1 $2"));
    }
    // 4. "св." (святого) wherever a title has it: "Об’явлення св. Івана Богослова".
    static const IcuRegex saint = IcuRegex::fixed(QStringLiteral("(^|\\s)св\\.?\\s+"));
    for (QString before; before != text;) {
        before = text;
        text = saint.replaceFirst(text, QStringLiteral("$1"));
    }
    // 5. The book's number, then its name without the leading words of a title.
    const auto [number, name] = leadingNumber(text);
    const QString bare = withoutLeadingWords(name);
    return number.isEmpty() ? bare : number + u' ' + bare;
}

ParsedQuery parse(QStringView query)
{
    // 1. The parser's own reading stands where it finds a passage or suggests books.
    const ParsedQuery core = BibleReferenceParser::parse(query);
    if (core.is<ParsedQuery::Reference>())
        return withVerseOfOneChapterBook(core);
    if (!core.is<ParsedQuery::FullTextSearch>() && !core.is<ParsedQuery::UnknownBook>())
        return core;
    // 2. Otherwise the wider forms, and the parser's reading when they find nothing.
    return readWiderForms(query).value_or(core);
}

}  // namespace BibleReferenceReader
