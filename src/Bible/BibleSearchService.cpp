#include "BibleSearchService.h"

#include "BibleReferenceReader.h"

#include "TextNormalization.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <limits>
#include <QSet>

namespace {

SearchOutcome message(const QString& text)
{
    return {SearchOutcome::Message{text, std::nullopt}};
}

// The one message for any database failure, with the failure kept beneath it.
SearchOutcome databaseFailure(DatabaseError cause)
{
    return {SearchOutcome::Message{SearchMessages::databaseError(), std::move(cause)}};
}

// A service made without a database (the file was never opened).
const DatabaseError noDatabase{DatabaseError::Kind::ResourceNotFound,
                               QCoreApplication::translate("BibleSearchService", "базу віршів не відкрито")};

// A verse is identified by its book code, chapter and verse number.
struct VerseKey {
    QString bookCode;
    qint64 chapter;
    qint64 verse;
    bool operator==(const VerseKey&) const = default;
};

size_t qHash(const VerseKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.bookCode, key.chapter, key.verse);
}

VerseKey verseKey(const VerseRecord& verse)
{
    return VerseKey{verse.bookCode, verse.chapter, verse.verse};
}

// One of the verse lists a word search reads.
struct ListRequest {
    bool asPhrase;
    bool withEndings;
    bool otherForms;  // belongs to the other-forms group
};

}  // namespace

BibleSearchService::BibleSearchService(BibleDatabase* database) : m_database(database) {}


SearchOutcome BibleSearchService::search(const ParsedQuery& query) const
{
    bool whole = true;
    return search(query, -1, whole);
}

SearchOutcome BibleSearchService::search(QStringView query) const
{
    return search(BibleReferenceReader::parse(query));
}

BibleSearchService::Beginning BibleSearchService::searchBeginning(const ParsedQuery& query, qint64 rows) const
{
    Beginning beginning;
    beginning.outcome = search(query, std::max<qint64>(rows, 1), beginning.isWhole);
    return beginning;
}

BibleSearchService::Beginning BibleSearchService::searchBeginning(QStringView query, qint64 rows) const
{
    return searchBeginning(BibleReferenceReader::parse(query), rows);
}

std::optional<qint64> BibleSearchService::wordMatchCount(QStringView query) const
{
    return wordMatchCount(BibleReferenceReader::parse(query));
}

SearchOutcome BibleSearchService::search(const ParsedQuery& parsed, qint64 firstRows, bool& whole) const
{
    if (m_database && !m_database->isOpen() && !parsed.is<ParsedQuery::Empty>())
        return message(SearchMessages::noTranslation());
    return parsed.visit(
        [&](const ParsedQuery::Reference& r) { return resolveReference(r.reference); },
        [&](const ParsedQuery::BookPrefix& prefix) {
            return bookSuggestionsWithMatchingVerses(prefix.input, prefix.suggestions, firstRows, whole);
        },
        [&](const ParsedQuery::FullTextSearch& words) { return searchFullText(words.text, true, firstRows, whole); },
        [&](const ParsedQuery::ExactTextSearch& exact) { return searchFullText(exact.text, false, firstRows, whole); },
        [](const ParsedQuery::UnknownBook&) { return message(SearchMessages::unknownBook()); },
        [&](const ParsedQuery::Passages& passages) { return resolvePassages(passages.passages); },
        [](const ParsedQuery::Empty&) { return SearchOutcome{SearchOutcome::Idle{}}; });
}

SearchOutcome BibleSearchService::resolvePassages(const QList<BiblePassage>& passages) const
{
    if (!m_database)
        return databaseFailure(noDatabase);
    SearchResultItems items;
    for (const BiblePassage& p : passages) {
        // 1. Chapters outside the book are not looked up.
        if (p.fromChapter < 1 || p.toChapter > p.book.chapterCount || p.toChapter < p.fromChapter)
            return message(SearchMessages::verseNotFound());
        // 2. Its verses, chapter by chapter: from the first verse in the first chapter to
        //    the last verse in the last; one item (one row, one insertion) per passage.
        Verses verses;
        for (qint64 chapter = p.fromChapter; chapter <= p.toChapter; ++chapter) {
            const std::optional<qint64> from = chapter == p.fromChapter ? p.fromVerse : std::nullopt;
            const std::optional<qint64> to = chapter == p.toChapter ? p.toVerse : std::nullopt;
            const Result<Verses> read = !from && !to ? m_database->chapter(p.book.code, chapter)
                                                     : m_database->verses(p.book.code, chapter, from.value_or(1),
                                                                          to.value_or(std::numeric_limits<qint64>::max()));
            if (!read)
                return databaseFailure(read.error());
            verses += read.value();
        }
        if (!verses.isEmpty())
            items.append(SearchResultItem{p.book, p.fromChapter, verses, !p.fromVerse && !p.toVerse, false});
    }
    // 3. Nothing of it in the text.
    if (items.isEmpty())
        return message(SearchMessages::verseNotFound());
    return {SearchOutcome::Results{items, true}};
}

SearchOutcome BibleSearchService::resolveReference(const BibleReference& r) const
{
    // 1. A chapter outside the book is not looked up.
    if (r.chapter < 1 || r.chapter > r.book.chapterCount)
        return message(SearchMessages::verseNotFound());
    if (!m_database)
        return databaseFailure(noDatabase);
    // 2.–3. The whole chapter, or the typed range (a lone verse is a range of one).
    const Result<Verses> read = !r.verseStart
        ? m_database->chapter(r.book.code, r.chapter)
        : m_database->verses(r.book.code, r.chapter, *r.verseStart, r.verseEnd.value_or(*r.verseStart));
    // 4. A failed read is the database message, its cause kept.
    if (!read)
        return databaseFailure(read.error());
    const Verses& verses = read.value();
    if (verses.isEmpty())
        return message(SearchMessages::verseNotFound());
    // 5. Chapter and colon: one item per verse, to pick from.
    if (r.colonWithoutVerse) {
        SearchResultItems items;
        items.reserve(verses.size());
        for (const VerseRecord& verse : verses)
            items.append(SearchResultItem{r.book, r.chapter, {verse}, false, false});
        return {SearchOutcome::Results{items}};
    }
    // 6. One item with every verse read.
    return {SearchOutcome::Results{{SearchResultItem{r.book, r.chapter, verses, !r.verseStart, false}}}};
}

SearchOutcome BibleSearchService::bookSuggestionsWithMatchingVerses(const QString& input,
                                                                    const QList<BibleBook>& suggestions,
                                                                    qint64 firstRows, bool& whole) const
{
    // 1. A word-like input also finds verses.
    if (isWordLike(input)) {
        const SearchOutcome words = searchFullText(input, true, firstRows, whole);
        if (const auto* found = words.as<SearchOutcome::Results>())
            return {SearchOutcome::BooksAndResults{suggestions, found->items}};
    }
    // 2. Otherwise only the books; a failed word search is not reported.
    return {SearchOutcome::BookSuggestions{suggestions}};
}

QStringList BibleSearchService::searchTerms(QStringView text)
{
    return TextNormalization::queryWords(text);
}

bool BibleSearchService::isWordLike(QStringView text)
{
    qsizetype letters = 0;
    for (const QString& character : TextNormalization::characters(text)) {
        if (TextNormalization::isNumeric(character))
            return false;
        if (TextNormalization::isLetter(character))
            ++letters;
    }
    return letters >= 3;
}

SearchOutcome BibleSearchService::searchFullText(const QString& text, bool withEndings, qint64 firstRows,
                                                 bool& whole) const
{
    // 1. Terms.
    const QStringList terms = searchTerms(text);
    if (terms.isEmpty())
        return {SearchOutcome::Idle{}};
    if (!m_database)
        return databaseFailure(noDatabase);

    // 2. The lists to read: exact group first, then other forms.
    std::vector<ListRequest> requests;
    if (withEndings) {
        requests = {{true, false, false}, {false, false, false}, {true, true, true}, {false, true, true}};
    } else {
        requests = {{terms.size() > 1, false, false}};
    }
    struct ReadList {
        Verses verses;
        bool otherForms;
    };
    std::vector<ReadList> lists;
    QSet<QString> expressionsRead;
    // For the first rows only: a list can repeat at most every row read before it, so
    // that many more than the rows wanted is always enough; one more row says whether
    // the list goes on.
    qint64 rowsRead = 0;
    for (const ListRequest& request : requests) {
        // A list whose match expression was already read holds only verses seen
        // before; reading it again cannot change the result.
        if (!request.asPhrase || terms.size() >= 2) {
            const QString expression = request.asPhrase
                ? BibleDatabase::phraseMatchQuery(terms, request.withEndings)
                : BibleDatabase::allTermsMatchQuery(terms, request.withEndings);
            if (expressionsRead.contains(expression))
                continue;
            expressionsRead.insert(expression);
        }
        const qint64 limit = firstRows < 0 ? -1 : firstRows + rowsRead + 1;
        const Result<Verses> read = request.asPhrase
            ? m_database->fullTextSearchPhrase(terms, request.withEndings, limit)
            : m_database->fullTextSearchAllTerms(terms, request.withEndings, limit);
        if (!read)
            return databaseFailure(read.error());
        if (limit >= 0 && read.value().size() >= limit)
            whole = false;
        rowsRead += read.value().size();
        lists.push_back(ReadList{std::move(read).value(), request.otherForms});
    }

    // 3.–5. Each verse once, at its first appearance; unknown books dropped.
    qsizetype total = 0;
    for (const ReadList& list : lists)
        total += list.verses.size();
    QSet<VerseKey> seen;
    seen.reserve(total);
    SearchResultItems items;
    items.reserve(total);
    // (Rows come in canonical order, so one book's rows follow each other: its
    // lookup is kept while they last.)
    QString lastCode;
    const BibleBook* book = nullptr;
    for (ReadList& list : lists) {
        for (VerseRecord& verse : list.verses) {
            const qsizetype seenBefore = seen.size();
            seen.insert(verseKey(verse));
            if (seen.size() == seenBefore)
                continue;
            if (verse.bookCode != lastCode) {
                lastCode = verse.bookCode;
                book = BibleBook::withCode(verse.bookCode);
            }
            if (!book)
                continue;
            const qint64 chapter = verse.chapter;
            items.append(SearchResultItem{*book, chapter, {std::move(verse)}, false, list.otherForms});
        }
    }
    if (firstRows >= 0 && items.size() > firstRows) {
        items.resize(firstRows);
        whole = false;
    }
    if (items.isEmpty())
        return message(SearchMessages::nothingFound());
    return {SearchOutcome::Results{items}};
}

std::optional<qint64> BibleSearchService::wordMatchCount(const ParsedQuery& parsed) const
{
    // 1. Only word queries are counted.
    QString text;
    bool withEndings = true;
    if (const auto* prefix = parsed.as<ParsedQuery::BookPrefix>()) {
        if (!isWordLike(prefix->input))
            return std::nullopt;
        text = prefix->input;
    } else if (const auto* words = parsed.as<ParsedQuery::FullTextSearch>()) {
        text = words->text;
    } else if (const auto* exact = parsed.as<ParsedQuery::ExactTextSearch>()) {
        text = exact->text;
        withEndings = false;
    } else {
        return std::nullopt;
    }
    // 2. No words, or no database: no count.
    const QStringList terms = searchTerms(text);
    if (terms.isEmpty() || !m_database)
        return std::nullopt;
    // 3. With endings: the all-terms prefix count; exact: the expression the search uses.
    const bool asPhrase = !withEndings && terms.size() >= 2;
    const Result<qint64> count = m_database->fullTextCount(terms, withEndings, asPhrase);
    // 4. A failed count, or none found, is no count.
    if (!count || count.value() == 0)
        return std::nullopt;
    return count.value();
}
