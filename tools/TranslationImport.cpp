#include "TranslationImport.h"

#include "BibleBook.h"
#include "BibleDatabase.h"
#include "IcuRegex.h"
#include "TextNormalization.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

namespace TranslationImport {
namespace {

// OSIS book ids in catalog order (the catalog's codes are USFM's).
const char* const osisIds[] = {
    "Gen", "Exod", "Lev", "Num", "Deut", "Josh", "Judg", "Ruth", "1Sam", "2Sam", "1Kgs", "2Kgs", "1Chr", "2Chr",
    "Ezra", "Neh", "Esth", "Job", "Ps", "Prov", "Eccl", "Song", "Isa", "Jer", "Lam", "Ezek", "Dan", "Hos", "Joel",
    "Amos", "Obad", "Jonah", "Mic", "Nah", "Hab", "Zeph", "Hag", "Zech", "Mal", "Matt", "Mark", "Luke", "John",
    "Acts", "Rom", "1Cor", "2Cor", "Gal", "Eph", "Phil", "Col", "1Thess", "2Thess", "1Tim", "2Tim", "Titus", "Phlm",
    "Heb", "Jas", "1Pet", "2Pet", "1John", "2John", "3John", "Jude", "Rev",
};

// One verse's text with its white space and line breaks made single spaces, trimmed.
// A pilcrow (¶, where some texts mark a new paragraph) is layout, not words: a space.
QString tidy(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool space = false;
    for (qsizetype i = 0; i < text.size();) {
        char32_t codePoint = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (TextNormalization::isWhitespaceOrNewlineCodePoint(codePoint) || codePoint == U'\u00B6') {
            space = !result.isEmpty();
        } else if (codePoint < 0x20 || codePoint == 0x7f) {
            // A control character (a NUL among them, which would end the text where it
            // stands once stored) is no part of any verse: left out.
        } else {
            if (space)
                result += u' ';
            space = false;
            result += text.mid(i, units);
        }
        i += units;
    }
    return result;
}

// What an XML file's text may come to once its entities are expanded: a translation's
// text is never longer than its file, while one entity used a hundred thousand times
// makes gigabytes of a few hundred kilobytes (and minutes of work for nothing).
class ExpansionBudget {
public:
    // What one entity may stand for: a character or a short phrase in the files that use
    // them. (The XML reader hands over a run of text whole, entities expanded, before
    // the budget can see it: a long entity used over and over would cost its full size.)
    static constexpr int entityCharacters = 256;

    explicit ExpansionBudget(qsizetype fileBytes) : m_left(2 * qint64(fileBytes) + 1024 * 1024) {}
    // False once the text seen so far is past the budget.
    bool take(qsizetype characters)
    {
        m_left -= characters;
        return m_left >= 0;
    }
    static QString refusal() { return QStringLiteral("the text expands to far more than the file holds (entities used over and over)"); }

private:
    qint64 m_left;
};

}  // namespace

Verses::Verses(QString sourceName, Repeats repeats) : m_source(std::move(sourceName)), m_repeats(repeats) {}

void Verses::add(const std::optional<BibleBook>& book, const QString& sourceBook, qint64 chapter, qint64 verse,
                 const QString& text, qint64 line)
{
    if (!m_error.isEmpty())
        return;
    if (!book) {
        if (!m_imported.report.skippedBooks.contains(sourceBook))
            m_imported.report.skippedBooks.append(sourceBook);
        return;
    }
    const QString cleaned = tidy(text);
    if (cleaned.isEmpty()) {
        ++m_imported.report.emptyVerses;
        return;
    }
    // Longer than any verse of any Bible, and than a reader would read of it.
    if (cleaned.size() > BibleDatabase::maxVerseCharacters) {
        fail(line, QStringLiteral("a verse of %1 characters (%2 %3:%4): no verse is so long")
                       .arg(cleaned.size()).arg(book ? book->code : sourceBook).arg(chapter).arg(verse));
        return;
    }
    if (chapter < 1 || chapter > book->chapterCount || verse < 1) {
        fail(line, QStringLiteral("%1 %2:%3 is outside the book").arg(book->code).arg(chapter).arg(verse));
        return;
    }
    if (verse > maxVerseNumber) {
        fail(line, QStringLiteral("%1 %2:%3: no chapter of any Bible has so many verses").arg(book->code).arg(chapter).arg(verse));
        return;
    }
    const QString key = QStringLiteral("%1.%2.%3").arg(book->code).arg(chapter).arg(verse);
    if (const auto existing = m_rowOf.constFind(key); existing != m_rowOf.cend()) {
        if (m_repeats == Repeats::Refuse)
            fail(line, QStringLiteral("%1 is given twice").arg(key));
        else
            m_imported.rows[*existing].text += u' ' + cleaned;
        return;
    }
    m_rowOf.insert(key, m_imported.rows.size());
    m_imported.rows.append(BibleTsv::Row{book->number, book->code, book->name, chapter, verse, cleaned});
    ++m_imported.report.versesPerBook[book->code];
}

void Verses::fail(qint64 line, const QString& what)
{
    if (m_error.isEmpty())
        m_error = line > 0 ? QStringLiteral("%1:%2: %3").arg(m_source).arg(line).arg(what)
                           : QStringLiteral("%1: %2").arg(m_source, what);
}

void Verses::failOnXmlError(const QXmlStreamReader& xml)
{
    if (xml.hasError())
        fail(xml.lineNumber(), QStringLiteral("not well-formed XML: ") + xml.errorString());
}

ImportResult<Imported> Verses::finish(const QString& translation, const QString& shortName)
{
    Imported result = std::move(m_imported);
    result.translation = TextNormalization::oneLineName(translation, BibleDatabase::maxNameCharacters);
    result.shortName = TextNormalization::oneLineName(shortName, BibleDatabase::maxShortNameCharacters);
    if (m_error.isEmpty() && result.rows.isEmpty())
        m_error = QStringLiteral("%1: no verses of the 66 books").arg(m_source);
    if (!m_error.isEmpty())
        return ImportFailure{m_error};
    std::stable_sort(result.rows.begin(), result.rows.end(), BibleTsv::comesBefore);
    return result;
}

QString skippedBookName(const QString& sourceName)
{
    // OSIS id, USFM code, Ukrainian name.
    static const std::tuple<const char*, const char*, const char*> deuterocanon[] = {
        {"Tob", "TOB", "Товита"},
        {"Jdt", "JDT", "Юдити"},
        {"EsthGr", "ESG", "Естер (грецька)"},
        {"AddEsth", "ADE", "Доповнення до Естер"},
        {"Wis", "WIS", "Премудрості Соломона"},
        {"Sir", "SIR", "Премудрості Ісуса, сина Сираха"},
        {"Bar", "BAR", "Варуха"},
        {"EpJer", "LJE", "Послання Єремії"},
        {"PrAzar", "S3Y", "Пісня трьох отроків"},
        {"Sus", "SUS", "Сусанни"},
        {"Bel", "BEL", "Вила й дракона"},
        {"DanGr", "DAG", "Даниїла (грецька)"},
        {"AddDan", "", "Доповнення до Даниїла"},
        {"1Macc", "1MA", "1-а Маккавейська"},
        {"2Macc", "2MA", "2-а Маккавейська"},
        {"3Macc", "3MA", "3-я Маккавейська"},
        {"4Macc", "4MA", "4-а Маккавейська"},
        {"1Esd", "1ES", "2-а Ездри"},
        {"2Esd", "2ES", "3-я Ездри"},
        {"PrMan", "MAN", "Молитва Манасії"},
        {"AddPs", "PS2", "Псалом 151"},
        {"Odes", "ODA", "Оди"},
        {"PssSol", "PSS", "Псалми Соломона"},
        {"EpLao", "LAO", "Послання до лаодикійців"},
    };
    for (const auto& [osis, usfm, name] : deuterocanon)
        if (sourceName == QLatin1String(osis) || (*usfm && sourceName.compare(QLatin1String(usfm), Qt::CaseInsensitive) == 0))
            return QString::fromUtf8(name);
    return sourceName;
}

std::optional<BibleBook> bookOfOsisId(const QString& osisId)
{
    const QList<BibleBook>& books = BibleBook::all();
    for (qsizetype i = 0; i < books.size() && i < qsizetype(std::size(osisIds)); ++i)
        if (osisId == QLatin1String(osisIds[i]))
            return books[i];
    return std::nullopt;
}

QByteArray asUtf8(const QByteArray& contents)
{
    if (contents.startsWith("\xEF\xBB\xBF"))
        return contents.mid(3);
    const bool littleEndian = contents.startsWith("\xFF\xFE");
    if (!littleEndian && !contents.startsWith("\xFE\xFF"))
        return contents;
    QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return QString(utf16.decode(contents.mid(2))).toUtf8();
}

std::optional<Format> detect(const QByteArray& contents)
{
    const QByteArray head = asUtf8(contents.left(8192)).left(4096);
    if (head.startsWith("book_number\tbook_code"))
        return Format::Tsv;
    if (head.contains("<osis") || head.contains("<osisText"))
        return Format::Osis;
    if (head.contains("<XMLBIBLE") || head.contains("<xmlbible"))
        return Format::Zefania;
    if (head.contains("\\id "))
        return Format::Usfm;
    return std::nullopt;
}

ImportResult<Imported> read(Format format, const QByteArray& contents, const QString& sourceName)
{
    switch (format) {
    case Format::Osis:
        return readOsis(contents, sourceName);
    case Format::Zefania:
        return readZefania(contents, sourceName);
    case Format::Usfm:
        return readUsfm(asUtf8(contents), sourceName);
    case Format::Tsv:
        break;
    }
    // (The XML readers read UTF-16 themselves, by its mark.)
    ImportResult<QList<BibleTsv::Row>> tsv = BibleTsv::read(asUtf8(contents), sourceName);
    if (!tsv)
        return tsv.error();
    Imported imported;
    imported.rows = std::move(tsv).value();
    for (const BibleTsv::Row& row : std::as_const(imported.rows))
        if (row.verse > maxVerseNumber)
            return ImportFailure{QStringLiteral("%1: %2 %3:%4: no chapter of any Bible has so many verses")
                                     .arg(sourceName, row.bookCode)
                                     .arg(row.chapter)
                                     .arg(row.verse)};
    std::stable_sort(imported.rows.begin(), imported.rows.end(), BibleTsv::comesBefore);
    for (const BibleTsv::Row& row : std::as_const(imported.rows))
        ++imported.report.versesPerBook[row.bookCode];
    return imported;
}

ImportResult<Imported> readOsis(const QByteArray& contents, const QString& sourceName)
{
    Verses collector(sourceName);
    QXmlStreamReader xml(contents);
    QString translation;
    QString shortName;
    // The verse being read: its id and text; notes, titles and variant readings are
    // not part of it.
    QString verseId;
    qint64 verseLine = 0;
    QString text;
    int skipped = 0;
    bool inWorkTitle = false;
    bool containerVerse = false;  // <verse osisID>text</verse>, not the milestones sID … eID
    const auto flush = [&] {
        if (verseId.isEmpty())
            return;
        const QStringList parts = verseId.split(u' ').first().split(u'.');
        const std::optional<qint64> chapter = parts.size() == 3 ? BibleTsv::asciiNumber(parts[1]) : std::nullopt;
        const std::optional<qint64> verse = parts.size() == 3 ? BibleTsv::asciiNumber(parts[2]) : std::nullopt;
        if (!chapter || !verse)
            collector.fail(verseLine, QStringLiteral("verse id \"%1\" is not Book.chapter.verse").arg(verseId));
        else
            collector.add(bookOfOsisId(parts[0]), parts[0], *chapter, *verse, text, verseLine);
        verseId.clear();
        text.clear();
    };
    ExpansionBudget budget(contents.size());
    xml.setEntityExpansionLimit(ExpansionBudget::entityCharacters);
    while (!xml.atEnd() && !collector.failed()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == u"osisText" && shortName.isEmpty())
                shortName = attributes.value(QLatin1String("osisIDWork")).toString();
            if (name == u"title" && translation.isEmpty() && skipped == 0 && verseId.isEmpty())
                inWorkTitle = true;
            if (name == u"verse") {
                if (attributes.hasAttribute(QLatin1String("eID"))) {
                    flush();
                } else {
                    flush();
                    verseId = attributes.value(attributes.hasAttribute(QLatin1String("osisID")) ? QLatin1String("osisID") : QLatin1String("sID")).toString();
                    verseLine = xml.lineNumber();
                    containerVerse = !attributes.hasAttribute(QLatin1String("sID"));
                }
            } else if (name == u"note" || name == u"title" || name == u"rdg") {
                ++skipped;
            } else if (name == u"lb" || name == u"l" || name == u"p") {
                text += u' ';
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.name();
            if (name == u"title")
                inWorkTitle = false;
            if (name == u"verse" && containerVerse) {
                flush();  // a container verse ends here; a milestone's end is its eID
                containerVerse = false;
            } else if ((name == u"note" || name == u"title" || name == u"rdg") && skipped > 0)
                --skipped;
            break;
        }
        case QXmlStreamReader::Characters:
            if (!budget.take(xml.text().size())) {
                collector.fail(xml.lineNumber(), ExpansionBudget::refusal());
                break;
            }
            if (inWorkTitle)
                translation += xml.text();
            else if (skipped == 0 && !verseId.isEmpty())
                text += xml.text();
            break;
        default:
            break;
        }
    }
    collector.failOnXmlError(xml);
    flush();
    return collector.finish(translation, shortName);
}

ImportResult<Imported> readZefania(const QByteArray& contents, const QString& sourceName)
{
    Verses collector(sourceName);
    QXmlStreamReader xml(contents);
    QString translation;
    QString shortName;
    QString field;  // the INFORMATION element being read
    std::optional<BibleBook> book;
    QString bookName;
    qint64 chapter = 0;
    // The verse being read (0: none); its number as the file gives it.
    qint64 verse = 0;
    qint64 verseLine = 0;
    QString text;
    int skipped = 0;
    ExpansionBudget budget(contents.size());
    xml.setEntityExpansionLimit(ExpansionBudget::entityCharacters);
    while (!xml.atEnd() && !collector.failed()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString().toUpper();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == QLatin1String("XMLBIBLE")) {
                translation = attributes.value(QLatin1String("biblename")).toString();
            } else if (name == QLatin1String("TITLE") || name == QLatin1String("IDENTIFIER")) {
                field = name;
            } else if (name == QLatin1String("BIBLEBOOK")) {
                const std::optional<qint64> n = BibleTsv::asciiNumber(attributes.value(QLatin1String("bnumber")));
                bookName = attributes.value(QLatin1String("bname")).toString();
                if (bookName.isEmpty())
                    bookName = attributes.value(QLatin1String("bnumber")).toString();
                book = n && *n >= 1 && *n <= 66 ? std::optional<BibleBook>(BibleBook::all()[*n - 1]) : std::nullopt;
            } else if (name == QLatin1String("CHAPTER")) {
                const std::optional<qint64> n = BibleTsv::asciiNumber(attributes.value(QLatin1String("cnumber")));
                if (!n)
                    collector.fail(xml.lineNumber(), QStringLiteral("a CHAPTER without a cnumber"));
                chapter = n.value_or(0);
            } else if (name == QLatin1String("VERS")) {
                verse = BibleTsv::asciiNumber(attributes.value(QLatin1String("vnumber"))).value_or(0);
                if (verse == 0)
                    collector.fail(xml.lineNumber(), QStringLiteral("a VERS without a vnumber"));
                verseLine = xml.lineNumber();
                text.clear();
            } else if (name == QLatin1String("NOTE") || name == QLatin1String("XREF")) {
                ++skipped;
            } else if (name == QLatin1String("BR")) {
                text += u' ';
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QString name = xml.name().toString().toUpper();
            if (name == QLatin1String("VERS") && verse != 0) {
                collector.add(book, bookName, chapter, verse, text, verseLine);
                verse = 0;
            } else if ((name == QLatin1String("NOTE") || name == QLatin1String("XREF")) && skipped > 0) {
                --skipped;
            } else if (name == field) {
                field.clear();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!budget.take(xml.text().size())) {
                collector.fail(xml.lineNumber(), ExpansionBudget::refusal());
                break;
            }
            if (field == QLatin1String("TITLE") && translation.isEmpty())
                translation += xml.text();
            else if (field == QLatin1String("IDENTIFIER"))
                shortName += xml.text();
            else if (verse != 0 && skipped == 0)
                text += xml.text();
            break;
        default:
            break;
        }
    }
    collector.failOnXmlError(xml);
    return collector.finish(translation, shortName);
}

ImportResult<Imported> readUsfm(const QByteArray& contents, const QString& sourceName)
{
    Verses collector(sourceName);
    // Markers whose text (to the end of the line) is no verse text: identification,
    // headings, titles, remarks, psalm titles.
    static const QSet<QString> lineMarkers = {
        "id", "ide", "h", "toc1", "toc2", "toc3", "mt", "mt1", "mt2", "mt3", "ms", "ms1", "ms2", "mr",
        "s", "s1", "s2", "s3", "sr", "r", "rem", "d", "sp", "cl", "cd", "sts", "usfm",
    };
    // Notes, cross references and the like, to their closing marker (nested ones too).
    static const QSet<QString> spanMarkers = {"f", "fe", "x", "ef", "ex", "fig"};
    // Character markers that carry word-level attributes after "|" ("\w grace|strong=\"H2580\"\w*"):
    // their words are text, the attributes are not.
    static const QSet<QString> attributedMarkers = {"w", "rb", "jmp", "wg", "wh", "wa", "xt"};
    static const IcuRegex markerPattern = IcuRegex::fixed(QStringLiteral("^\\\\\\+?([a-z]+[0-9]*)(\\*?)"));

    QString bookCode;
    std::optional<BibleBook> book;
    qint64 chapter = 0;
    std::optional<qint64> verse;
    qint64 verseLine = 0;
    QString text;
    int skipDepth = 0;       // notes being skipped, nested ones counted
    bool inAttributes = false;  // after "|" in an attributed marker, to its closing marker
    int attributed = 0;      // attributed markers open
    const auto flush = [&] {
        if (verse)
            collector.add(book, bookCode, chapter, *verse, text, verseLine);
        verse.reset();
        text.clear();
    };
    const auto space = [&] {
        if (verse && !text.endsWith(u' '))
            text += u' ';
    };

    // Line by line, with line ends of every kind (LF, CR LF, CR alone), each line read
    // where it stands in the file: memory follows one verse, not the number of lines.
    // Text only as valid UTF-8, as the other readers take it: a line that is not is
    // named, never read as replacement characters. The first error ends the reading.
    qint64 lineNumber = 0;
    for (qsizetype pos = 0; pos < contents.size() && !collector.failed();) {
        qsizetype end = pos;
        while (end < contents.size() && contents[end] != '\n' && contents[end] != '\r')
            ++end;
        const QByteArrayView raw(contents.constData() + pos, end - pos);
        pos = end + (end + 1 < contents.size() && contents[end] == '\r' && contents[end + 1] == '\n' ? 2 : 1);
        const qint64 l = lineNumber++;
        if (raw.isEmpty()) {
            space();
            continue;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8.decode(raw);
        if (utf8.hasError()) {
            collector.fail(l + 1, QStringLiteral("the line is not valid UTF-8"));
            break;
        }
        qsizetype i = 0;
        bool restIsNotText = false;
        while (i < line.size()) {
            if (line[i] != u'\\') {
                const qsizetype next = line.indexOf(u'\\', i);
                const qsizetype end = next < 0 ? line.size() : next;
                QStringView words = QStringView(line).mid(i, end - i);
                if (attributed > 0) {
                    // "word|attributes": the attributes up to the closing marker are dropped.
                    const qsizetype bar = inAttributes ? 0 : words.indexOf(u'|');
                    if (bar >= 0) {
                        words = words.left(bar);
                        inAttributes = true;
                    }
                }
                if (skipDepth == 0 && !restIsNotText && verse)
                    text += words;
                i = end;
                continue;
            }
            const std::optional<IcuRegex::Groups> m = markerPattern.firstMatch(QStringView(line).mid(i));
            if (!m) {
                ++i;
                continue;
            }
            const QString marker = line.mid(i + (*m)[1]->start, (*m)[1]->end - (*m)[1]->start);
            const bool closing = (*m)[2] && (*m)[2]->end > (*m)[2]->start;
            i += (*m)[0]->end;
            // A note left open ends at the next verse, chapter or book, as USFM readers
            // take it: never the rest of the book swallowed into it.
            const bool structural = !closing
                && (marker == QLatin1String("v") || marker == QLatin1String("c") || marker == QLatin1String("id"));
            if (structural) {
                skipDepth = 0;
                attributed = 0;
                inAttributes = false;
            }
            if (skipDepth > 0) {
                if (spanMarkers.contains(marker))
                    skipDepth += closing ? -1 : 1;
                continue;
            }
            if (attributedMarkers.contains(marker)) {
                if (closing) {
                    attributed = std::max(0, attributed - 1);
                    inAttributes = false;
                } else {
                    ++attributed;
                }
                continue;  // a word's markers: its text is kept as it stands
            }
            if (closing)
                continue;  // the end of a character style: its text was kept
            // A marker's argument: the word after it.
            while (i < line.size() && line[i] == u' ')
                ++i;
            const auto word = [&] {
                const qsizetype start = i;
                while (i < line.size() && line[i] != u' ' && line[i] != u'\\')
                    ++i;
                return line.mid(start, i - start);
            };
            if (marker == QLatin1String("id")) {
                flush();
                bookCode = word().toUpper();
                const BibleBook* found = BibleBook::withCode(bookCode);
                book = found ? std::optional<BibleBook>(*found) : std::nullopt;
                chapter = 0;
                restIsNotText = true;
            } else if (marker == QLatin1String("c")) {
                flush();
                const std::optional<qint64> n = BibleTsv::asciiNumber(word());
                if (!n)
                    collector.fail(l + 1, QStringLiteral("\\c without a chapter number"));
                chapter = n.value_or(0);
            } else if (marker == QLatin1String("v")) {
                flush();
                // "\v 3-4" (verses joined in translation) is kept as its first verse.
                const QString label = word();
                const std::optional<qint64> n = BibleTsv::asciiNumber(QStringView(label).left(label.indexOf(u'-') < 0 ? label.size() : label.indexOf(u'-')));
                if (!n || chapter == 0)
                    collector.fail(l + 1, QStringLiteral("\\v %1 is not a verse of a chapter").arg(label));
                verse = n;
                verseLine = l + 1;
            } else if (spanMarkers.contains(marker)) {
                skipDepth = 1;
            } else if (lineMarkers.contains(marker)) {
                restIsNotText = true;
            } else {
                space();  // paragraph and poetry markers
            }
        }
        if (skipDepth == 0)
            space();
    }
    flush();
    return collector.finish(QString(), QString());
}

}  // namespace TranslationImport
