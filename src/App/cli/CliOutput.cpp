/*
 * Turns a parsed query, a search outcome or highlight ranges into one string, either JSON for
 * programs or plain lines for people; printing is left to the caller. The JSON forms name books by
 * code and carry a fixed "kind" word, while the text forms use book names and translated labels.
 * Each visit runs the handler for the alternative held. In the JSON functions the outer object is
 * opened before the visit and closed after it, so a handler adds members only and must close every
 * array it opens.
 */
#include "CliOutput.h"

#include "BibleReferenceReader.h"
#include "JsonWriter.h"

#include <QCoreApplication>

namespace CliOutput {
namespace {

QStringList codesOf(const QList<BibleBook>& books)
{
    QStringList codes;
    for (const BibleBook& book : books)
        codes.append(book.code);
    return codes;
}

QStringList namesOf(const QList<BibleBook>& books)
{
    QStringList names;
    for (const BibleBook& book : books)
        names.append(book.name);
    return names;
}

// Starts with a key, so the writer must stand inside an open object; it is left there, ready for
// more members.
void writeItems(JsonWriter& json, const SearchResultItems& items)
{
    json.key(QStringLiteral("items")).beginArray();
    for (const SearchResultItem& item : items) {
        json.beginObject()
            .member(QStringLiteral("book"), item.book.code)
            .member(QStringLiteral("chapter"), item.chapter);
        // "verses" and "texts" run in parallel: the same index in both arrays is the same verse.
        // The writer only appends, so one array has to be finished before the other starts, hence
        // two passes over the verses.
        json.key(QStringLiteral("verses")).beginArray();
        for (const VerseRecord& verse : item.verses)
            json.value(verse.verse);
        json.endArray()
            .member(QStringLiteral("isWholeChapter"), item.isWholeChapter)
            .member(QStringLiteral("matchedOtherWordForms"), item.matchedOtherWordForms)
            .member(QStringLiteral("displayReference"), item.displayReference());
        QStringList texts;
        for (const VerseRecord& verse : item.verses)
            texts.append(verse.text);
        // strings() closes its own array, so endObject() here ends the item.
        json.key(QStringLiteral("texts")).strings(texts).endObject();
    }
    json.endArray();
}

// One line per item: the reference, then the text; several verses carry their numbers.
QString itemLine(const SearchResultItem& item)
{
    QString line = item.displayReference();
    for (const VerseRecord& verse : item.verses) {
        line += u' ';
        // Verses 16 and 17 give "reference 16 first 17 second"; a lone verse gives "reference
        // text".
        if (item.verses.size() > 1)
            line += QString::number(verse.verse) + u' ';
        line += verse.text;
    }
    return line;
}

// Chapter 1 with verses 3 to 5 reads "Name 1:3–5", with verse 3 alone "Name 1:3", and with no
// verses "Name 1".
QString referenceText(const BibleReference& r)
{
    QString text = r.book.name + u' ' + QString::number(r.chapter);
    if (r.verseStart)
        text += u':' + QString::number(*r.verseStart);
    if (r.verseEnd)
        text += u'–' + QString::number(*r.verseEnd);
    return text;
}

}  // namespace

QString parsedQueryJson(const ParsedQuery& parsed)
{
    JsonWriter json;
    json.beginObject();
    // The members after "kind" differ from one alternative to the next, so a reader of this JSON
    // must look at "kind" first.
    parsed.visit(
        [&](const ParsedQuery::Reference& r) {
            // An absent verseStart or verseEnd is written as null, so both keys are present in
            // every reference.
            json.member(QStringLiteral("kind"), QStringLiteral("reference"))
                .member(QStringLiteral("book"), r.reference.book.code)
                .member(QStringLiteral("chapter"), r.reference.chapter)
                .member(QStringLiteral("verseStart"), r.reference.verseStart)
                .member(QStringLiteral("verseEnd"), r.reference.verseEnd)
                .member(QStringLiteral("colonWithoutVerse"), r.reference.colonWithoutVerse);
        },
        [&](const ParsedQuery::BookPrefix& p) {
            json.member(QStringLiteral("kind"), QStringLiteral("bookPrefix"))
                .member(QStringLiteral("input"), p.input)
                .key(QStringLiteral("suggestions"))
                .strings(codesOf(p.suggestions));
        },
        [&](const ParsedQuery::FullTextSearch& f) {
            json.member(QStringLiteral("kind"), QStringLiteral("fullTextSearch")).member(QStringLiteral("text"), f.text);
        },
        [&](const ParsedQuery::ExactTextSearch& e) {
            json.member(QStringLiteral("kind"), QStringLiteral("exactTextSearch")).member(QStringLiteral("text"), e.text);
        },
        [&](const ParsedQuery::UnknownBook&) { json.member(QStringLiteral("kind"), QStringLiteral("unknownBook")); },
        [&](const ParsedQuery::Passages& list) {
            // A passage names a chapter at both ends because it may cross from one to another, as
            // from 1:31 to 2:3.
            json.member(QStringLiteral("kind"), QStringLiteral("passages")).key(QStringLiteral("passages")).beginArray();
            for (const BiblePassage& p : list.passages)
                json.beginObject()
                    .member(QStringLiteral("book"), p.book.code)
                    .member(QStringLiteral("fromChapter"), p.fromChapter)
                    .member(QStringLiteral("fromVerse"), p.fromVerse)
                    .member(QStringLiteral("toChapter"), p.toChapter)
                    .member(QStringLiteral("toVerse"), p.toVerse)
                    .endObject();
            // Closes the list only; the endObject() after the visit belongs to the outer object.
            json.endArray();
        },
        [&](const ParsedQuery::Empty&) { json.member(QStringLiteral("kind"), QStringLiteral("empty")); });
    json.endObject();
    return json.text();
}

QString parsedQueryText(const ParsedQuery& parsed)
{
    return parsed.visit(
        [](const ParsedQuery::Reference& r) { return QCoreApplication::translate("CliOutput", "Посилання: ") + referenceText(r.reference); },
        [](const ParsedQuery::BookPrefix& p) {
            return QCoreApplication::translate("CliOutput", "Книги: ") + namesOf(p.suggestions).join(QStringLiteral(", "));
        },
        [](const ParsedQuery::FullTextSearch& f) { return QCoreApplication::translate("CliOutput", "Пошук слів: ") + f.text; },
        [](const ParsedQuery::ExactTextSearch& e) { return QCoreApplication::translate("CliOutput", "Точний пошук: ") + e.text; },
        [](const ParsedQuery::UnknownBook&) { return SearchMessages::unknownBook(); },
        [](const ParsedQuery::Passages& list) {
            return QCoreApplication::translate("CliOutput", "Уривки: ") + BibleReferenceReader::passagesText(list.passages);
        },
        [](const ParsedQuery::Empty&) { return QCoreApplication::translate("CliOutput", "Порожній запит"); });
}

// The count comes from the caller and is not derived from the items, so the two must not be
// assumed equal. It is written only for the kinds that carry results, as null when there is none.
QString outcomeJson(const SearchOutcome& outcome, std::optional<qint64> count)
{
    JsonWriter json;
    json.beginObject();
    outcome.visit(
        [&](const SearchOutcome::Results& r) {
            json.member(QStringLiteral("kind"), QStringLiteral("results")).member(QStringLiteral("count"), count);
            writeItems(json, r.items);
        },
        [&](const SearchOutcome::BookSuggestions& b) {
            json.member(QStringLiteral("kind"), QStringLiteral("bookSuggestions"))
                .key(QStringLiteral("books"))
                .strings(codesOf(b.books));
        },
        [&](const SearchOutcome::BooksAndResults& br) {
            // Members appear in the order of these calls: kind, books, count, then the items.
            json.member(QStringLiteral("kind"), QStringLiteral("booksAndResults"))
                .key(QStringLiteral("books"))
                .strings(codesOf(br.books))
                .member(QStringLiteral("count"), count);
            writeItems(json, br.results);
        },
        [&](const SearchOutcome::Message& m) {
            json.member(QStringLiteral("kind"), QStringLiteral("message")).member(QStringLiteral("text"), m.text);
        },
        [&](const SearchOutcome::Idle&) { json.member(QStringLiteral("kind"), QStringLiteral("idle")); });
    json.endObject();
    return json.text();
}

// An idle outcome, or results without items, gives an empty string; runSearch tests for that and
// prints nothing instead of a blank line.
QString outcomeText(const SearchOutcome& outcome)
{
    QStringList lines;
    const auto addItems = [&](const SearchResultItems& items) {
        for (const SearchResultItem& item : items)
            lines.append(itemLine(item));
    };
    outcome.visit([&](const SearchOutcome::Results& r) { addItems(r.items); },
                  [&](const SearchOutcome::BookSuggestions& b) { lines = namesOf(b.books); },
                  [&](const SearchOutcome::BooksAndResults& br) {
                      // The assignment replaces the whole list, so it must come before addItems(),
                      // which appends.
                      lines = namesOf(br.books);
                      addItems(br.results);
                  },
                  [&](const SearchOutcome::Message& m) { lines.append(m.text); },
                  [](const SearchOutcome::Idle&) {});
    return lines.join(u'\n');
}

// Each range becomes a pair, as in [[0,4],[10,13]], and no ranges give "[]", so the JSON form is
// never empty.
QString rangesJson(const std::vector<SearchHighlighter::Range>& ranges)
{
    JsonWriter json;
    json.beginArray();
    for (const SearchHighlighter::Range& range : ranges)
        json.beginArray().value(qint64(range.start)).value(qint64(range.end)).endArray();
    json.endArray();
    return json.text();
}

// Offsets count UTF-16 units of the text and the end is exclusive: 0–4 is followed by the four
// units 0 to 3. The text must be the one the ranges were computed from.
QString rangesText(const std::vector<SearchHighlighter::Range>& ranges, QStringView text)
{
    QStringList lines;
    // The excerpt is put in by the last arg(), so a "%1" inside the text itself is not taken for a
    // placeholder.
    for (const SearchHighlighter::Range& range : ranges)
        lines.append(QStringLiteral("%1–%2 %3")
                         .arg(range.start)
                         .arg(range.end)
                         .arg(text.mid(range.start, range.end - range.start)));
    return lines.join(u'\n');
}

}  // namespace CliOutput
