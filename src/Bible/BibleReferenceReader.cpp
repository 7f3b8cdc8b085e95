#include "BibleReferenceReader.h"

#include "BibleBookLookup.h"
#include "BookNameForms.h"
#include "IcuRegex.h"
#include "ReferenceText.h"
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
    // (Each may end in a period: "I. Коринтян", "1-е. Петра", "Перша. …".)
    static const IcuRegex spelled = IcuRegex::fixed(QStringLiteral(
        "^(перш\\w*|друг\\w*|трет\\w*|четверт\\w*|пят\\w*)\\.?\\s+"));
    static const IcuRegex roman = IcuRegex::fixed(QStringLiteral("^(iv|iii|ii|i|іv|ііі|іі|і)\\.?\\s+"));
    static const IcuRegex digitWithEnding =
        IcuRegex::fixed(QStringLiteral("^([1-5])\\s*(?:-\\s*\\w{1,3}\\.?\\s+|\\.?\\s+|(?=\\D))"));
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
        "|послання\\s+|посл\\.\\s*|апостола\\s+|павла\\s+|до\\s+|книга\\s+|книги\\s+|пророка\\s+)"));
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

// A name two books share ("іс": Книга Ісуса Навина and Ісаї; "ав": Авдія and Авакума)
// goes to the first of the catalog. Where that book has no chapter `lastChapter` and
// another book of the tie has it, the reader means that one.
BibleBook bookOfTie(const BibleBook& winner, QStringView namedAtStart, qint64 lastChapter)
{
    if (lastChapter <= winner.chapterCount)
        return winner;
    for (const BibleBook& other : BibleBookLookup::tiedMatches(BibleBookLookup::normalize(namedAtStart)))
        if (other.code != winner.code && lastChapter <= other.chapterCount)
            return other;
    return winner;
}

// The book a part of a list begins with, and the text after its name: the catalog's
// names as the parser reads them, else the other names.
std::optional<std::pair<BibleBook, QString>> bookAtStart(const QString& part)
{
    const QString normalized = BibleBookLookup::normalize(part);
    if (const std::optional<BibleBookLookup::BookMatch> match = BibleBookLookup::longestPrefixMatch(normalized))
        return std::make_pair(match->book,
                              normalized.mid(TextNormalization::offsetOfCharacter(normalized, match->matchedLength)));
    if (const std::optional<BookNameForms::Match> match = BookNameForms::longestAtStart(part))
        return std::make_pair(match->book, part.mid(match->length));
    return std::nullopt;
}

// "Мт 5-7", "Бут 1:1–2:3", "Ів 3:16,18; Рим 3:23; 6:23": parts split at ";", each
// naming its book or going on with the last one; items split at ",". An item with a
// colon sets the chapter, and the plain numbers after it in the same part are verses
// of that chapter; plain numbers before any colon are chapters (in a book of one
// chapter, verses).
std::optional<QList<BiblePassage>> readPassages(const QString& text)
{
    static const IcuRegex item = IcuRegex::fixed(QStringLiteral(
        "^(\\d{1,3})(?:\\s*[:.]\\s*(\\d{1,3}))?(?:\\s*[-–—]\\s*(\\d{1,3})(?:\\s*[:.]\\s*(\\d{1,3}))?)?$"));
    QList<BiblePassage> passages;
    std::optional<BibleBook> book;
    for (const QString& rawPart : text.split(u';')) {
        QString part = rawPart.trimmed();
        if (part.isEmpty())
            return std::nullopt;
        // 1. A part names its book, or goes on with the one before.
        const bool digit = part.front() >= u'0' && part.front() <= u'9';  // (ASCII in the canonical query)
        const QString namedPart = part;
        const qsizetype firstOfPart = passages.size();
        const std::optional<std::pair<BibleBook, QString>> start = bookAtStart(part);
        const bool named = start.has_value();
        if (start) {
            book = start->first;
            part = BibleReferenceParser::withoutLeadingSeparators(start->second).toString();
        } else if (!digit) {
            return std::nullopt;  // neither a book nor the numbers of the book before
        }
        if (!book || part.isEmpty())
            return std::nullopt;
        // 2. Its items, with the chapter an item with a colon sets.
        std::optional<qint64> chapter;
        const bool versesOnly = book->chapterCount == 1;
        for (const QString& rawItem : part.split(u',')) {
            const QString entry = rawItem.trimmed();
            const std::optional<IcuRegex::Groups> m = item.firstMatch(entry);
            if (!m)
                return std::nullopt;
            const std::optional<qint64> a = BibleReferenceParser::number(*m, 1, entry);
            const std::optional<qint64> b = BibleReferenceParser::number(*m, 2, entry);
            const std::optional<qint64> c = BibleReferenceParser::number(*m, 3, entry);
            const std::optional<qint64> d = BibleReferenceParser::number(*m, 4, entry);
            // A group that matched must read as a number (its digits are ASCII).
            const auto matched = [&m](size_t group) { return group < m->size() && (*m)[group].has_value(); };
            if (!a || (matched(2) && !b) || (matched(3) && !c) || (matched(4) && !d))
                return std::nullopt;
            BiblePassage passage{*book, 0, std::nullopt, 0, std::nullopt};
            if (b) {  // a:b, a:b-c, a:b-c:d
                chapter = a;
                passage = {*book, *a, b, d ? *c : *a, d ? d : (c ? c : b)};
            } else if (chapter || versesOnly) {  // verses of the chapter set before
                const qint64 in = chapter.value_or(1);
                if (d)
                    return std::nullopt;
                passage = {*book, in, a, in, c ? c : a};
            } else {  // chapters a, a-c, or a-c:d
                passage = {*book, *a, std::nullopt, c ? *c : *a, d};
            }
            if (passage.toChapter < passage.fromChapter)
                return std::nullopt;
            passages.append(passage);
        }
        // 3. A tie's first book without these chapters: the book of the tie that has them.
        if (named) {
            qint64 last = 0;
            for (qsizetype i = firstOfPart; i < passages.size(); ++i)
                last = std::max(last, passages[i].toChapter);
            book = bookOfTie(*book, namedPart, last);
            for (qsizetype i = firstOfPart; i < passages.size(); ++i)
                passages[i].book = *book;
        }
    }
    return passages.isEmpty() ? std::nullopt : std::optional<QList<BiblePassage>>(passages);
}

// One passage inside one chapter is a reference like the parser's.
ParsedQuery asQuery(const QList<BiblePassage>& passages)
{
    const BiblePassage& first = passages.front();
    if (passages.size() == 1 && first.fromChapter == first.toChapter) {
        BibleReference r{first.book, first.fromChapter, first.fromVerse, std::nullopt, false};
        if (first.fromVerse && first.toVerse && *first.toVerse != *first.fromVerse)
            r.verseEnd = first.toVerse;
        return {ParsedQuery::Reference{r}};
    }
    return {ParsedQuery::Passages{passages}};
}

// A reference the parser read from `query`, as a reader means it:
//   1. a name two books share goes to the book that has the chapter (bookOfTie);
//   2. "BOOK N-M" without a colon is chapters N to M, where both exist (the parser
//      reads chapter N alone);
//   3. a single number after a book of one chapter is a verse ("Юди 3").
ParsedQuery readingOfReference(BibleReference r, QStringView query)
{
    const bool chapterRange = !r.verseStart && r.verseEnd;
    // (The chapter the reference needs: "Ав 3" is verse 3 of Авдія's one chapter, which it has.)
    const qint64 lastChapter = asVerseOfOneChapterBook(r).chapter;
    r.book = bookOfTie(r.book, query, chapterRange ? std::max(lastChapter, *r.verseEnd) : lastChapter);
    if (chapterRange && *r.verseEnd > r.chapter && *r.verseEnd <= r.book.chapterCount)
        return {ParsedQuery::Passages{{BiblePassage{r.book, r.chapter, std::nullopt, *r.verseEnd, std::nullopt}}}};
    return withVerseOfOneChapterBook({ParsedQuery::Reference{r}});
}

// The wider forms on the canonical query.
std::optional<ParsedQuery> readWiderForms(QStringView query)
{
    const QString text = canonical(query);
    if (text.isEmpty())
        return std::nullopt;
    // 1. The catalog's own names, now that the leading words and numbers are tidied.
    const ParsedQuery core = BibleReferenceParser::parse(text);
    if (const auto* found = core.as<ParsedQuery::Reference>())
        return readingOfReference(found->reference, text);
    // 2. Passages: chapter ranges, across chapters, lists.
    if (const std::optional<QList<BiblePassage>> passages = readPassages(text))
        return asQuery(*passages);
    // 3. The other names and abbreviations.
    const std::optional<BookNameForms::Match> name = BookNameForms::longestAtStart(text);
    if (!name)
        return std::nullopt;
    const QStringView rest = BibleReferenceParser::withoutLeadingSeparators(QStringView(text).mid(name->length));
    // 4. A name alone: that book.
    if (rest.isEmpty())
        return ParsedQuery{ParsedQuery::BookPrefix{TextNormalization::trimmed(query), {name->book}}};
    // 5. Chapter and verses, read as the parser reads them.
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

QString passagesText(const QList<BiblePassage>& passages)
{
    const auto span = [](const BiblePassage& p) {
        return ReferenceText::span(p.fromChapter, p.fromVerse, p.toChapter, p.toVerse);
    };
    QString text;
    const BiblePassage* previous = nullptr;
    for (const BiblePassage& p : passages) {
        if (!previous || previous->book.code != p.book.code) {
            text += (previous ? QStringLiteral("; ") : QString()) + p.book.name + u' ' + span(p);
        } else if (previous->toChapter == p.fromChapter && p.fromVerse && previous->toVerse
                   && p.fromChapter == p.toChapter) {
            // More verses of the same chapter.
            text += QStringLiteral(", ") + ReferenceText::verses(*p.fromVerse, p.toVerse.value_or(*p.fromVerse));
        } else {
            text += QStringLiteral("; ") + span(p);
        }
        previous = &p;
    }
    return text;
}

// Longer than any list of passages a reader types ("Івана 3:16, 18; Римлян 3:23; 6:23"
// is 33 characters).
constexpr qsizetype maxWiderFormLength = 400;

ParsedQuery parse(QStringView query)
{
    // 0. Digits of another script ("ів ３:１６") are read as the digits they are, where
    //    that finds a passage; anything else reads the query as typed.
    if (const QString ascii = TextNormalization::asciiDigits(query); ascii != query) {
        const ParsedQuery asAscii = parse(ascii);
        if (asAscii.is<ParsedQuery::Reference>() || asAscii.is<ParsedQuery::Passages>())
            return asAscii;
    }
    // 1. The parser's own reading stands where it finds a passage or suggests books.
    const ParsedQuery core = BibleReferenceParser::parse(query);
    if (const auto* found = core.as<ParsedQuery::Reference>())
        return readingOfReference(found->reference, query);
    if (!core.is<ParsedQuery::FullTextSearch>() && !core.is<ParsedQuery::UnknownBook>())
        return core;
    // 2. Otherwise the wider forms, and the parser's reading when they find nothing;
    //    a text far longer than any list of passages (a pasted chapter) is words, read
    //    without the forms' passes over it.
    if (query.size() > maxWiderFormLength)
        return core;
    return readWiderForms(query).value_or(core);
}

}  // namespace BibleReferenceReader
