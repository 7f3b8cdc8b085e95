#pragma once

#include "BibleDatabase.h"
#include "BibleReferenceParser.h"
#include "SearchResultItem.h"

#include <optional>

// Turns the text of the query field into what the panel shows.
class BibleSearchService {
public:
    // `database` may be null: every read then fails as a database error.
    explicit BibleSearchService(BibleDatabase* database);

    // Each takes the query as read (BibleReferenceReader::parse), so that a caller
    // asking several of them about one query reads it once; the text forms read it
    // themselves, for a caller with one question.
    SearchOutcome search(const ParsedQuery& query) const;
    SearchOutcome search(QStringView query) const;
    // What search() gives, except for words matching more than `rows` verses: then only
    // the first `rows` of them, read only as far into the index as they need, and not
    // `isWhole`. (The panel shows these while the rest of a list of thousands is read.)
    struct Beginning {
        SearchOutcome outcome;
        bool isWhole = true;
    };
    Beginning searchBeginning(const ParsedQuery& query, qint64 rows) const;
    Beginning searchBeginning(QStringView query, qint64 rows) const;
    // Verses a word query matches; nothing for other queries, no words, no match or a failed count.
    std::optional<qint64> wordMatchCount(const ParsedQuery& query) const;
    std::optional<qint64> wordMatchCount(QStringView query) const;

    BibleDatabase* database() const { return m_database; }

    // Lower-cased, apostrophe-free runs of letters and digits; the first 32.
    static QStringList searchTerms(QStringView text);
    // At least three letters and no numeric character.
    static bool isWordLike(QStringView text);

private:
    // All of it when `firstRows` is negative; `whole` is cleared when rows were left unread.
    SearchOutcome search(const ParsedQuery& parsed, qint64 firstRows, bool& whole) const;
    SearchOutcome resolveReference(const BibleReference& reference) const;
    // One item per chapter of each passage, in the order typed.
    SearchOutcome resolvePassages(const QList<BiblePassage>& passages) const;
    SearchOutcome searchFullText(const QString& text, bool withEndings, qint64 firstRows, bool& whole) const;
    SearchOutcome bookSuggestionsWithMatchingVerses(const QString& input, const QList<BibleBook>& suggestions,
                                                    qint64 firstRows, bool& whole) const;

    BibleDatabase* m_database;
};
