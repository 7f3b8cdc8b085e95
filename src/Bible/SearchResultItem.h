#pragma once

#include "BibleBook.h"
#include "BibleDatabase.h"
#include "Overloaded.h"

#include <QCoreApplication>

#include <optional>
#include <utility>
#include <variant>

// A run of verses of one chapter of one book, as the panel lists it; a passage typed
// across chapters ("Бут 1:1–2:3", "Мт 5-7") is one run over those chapters.
struct SearchResultItem {
    BibleBook book;
    qint64 chapter = 0;
    Verses verses;  // ascending by verse number
    bool isWholeChapter = false;
    // Found only through longer forms of the typed words.
    bool matchedOtherWordForms = false;

    bool operator==(const SearchResultItem&) const = default;

    // "16", "16–18", "1–2:3" across chapters, or empty without verses.
    QString verseLabel() const;
    // "Івана 3:16–18"; "Псалми 23" without verses; "Буття 1:1–2:3", "Матвія 5–7" across chapters.
    QString displayReference() const;
    // "JHN.3.16-16": code, chapter, first and last verse (0 when missing); "GEN.1.1-2.3" across chapters.
    QString id() const;
    // The verses reach past the item's chapter.
    bool spansChapters() const;
    QString previewText() const;
};

using SearchResultItems = QList<SearchResultItem>;

// What the panel shows for a query.
struct SearchOutcome {
    struct Results {
        SearchResultItems items;  // never empty
        // The items together are the passage the user typed (a chapter range, a stretch
        // across chapters, a list): Return takes them all.
        bool isPassage = false;
        bool operator==(const Results&) const = default;
    };
    struct BookSuggestions {
        QList<BibleBook> books;  // never empty
        bool operator==(const BookSuggestions&) const = default;
    };
    struct BooksAndResults {
        QList<BibleBook> books;
        SearchResultItems results;  // never empty
        bool operator==(const BooksAndResults&) const = default;
    };
    struct Message {
        QString text;
        // The failure beneath a database message, kept for the log and the CLI's exit
        // code (the text alone says nothing of why).
        std::optional<DatabaseError> cause;
        bool operator==(const Message&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    using Value = std::variant<Results, BookSuggestions, BooksAndResults, Message, Idle>;

    Value value = Idle{};

    template <class T>
    const T* as() const { return std::get_if<T>(&value); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(value); }
    // One handler per alternative (a generic one may take the rest).
    template <class... Handlers>
    decltype(auto) visit(Handlers&&... handlers) const
    {
        return std::visit(Overloaded{std::forward<Handlers>(handlers)...}, value);
    }
    bool operator==(const SearchOutcome&) const = default;

    // Whether it lists verses, which then have a count.
    bool listsVerses() const { return is<Results>() || is<BooksAndResults>(); }
    // What a fresh list of it has selected, which Return takes: the whole passage typed,
    // else the first row's verses; nothing where the first row is no verse.
    SearchResultItems selectedAtFirst() const;
};

namespace SearchMessages {
inline QString unknownBook() { return QCoreApplication::translate("SearchMessages", "Не вдалося визначити біблійну книгу"); }
inline QString verseNotFound() { return QCoreApplication::translate("SearchMessages", "Вірш не знайдено"); }
inline QString databaseError() { return QCoreApplication::translate("SearchMessages", "Помилка бази даних"); }
inline QString nothingFound() { return QCoreApplication::translate("SearchMessages", "Нічого не знайдено"); }
// The program has no translation yet (built without one, none imported).
inline QString noTranslation() { return QCoreApplication::translate("SearchMessages", "Перекладу немає — додайте його в Налаштуваннях"); }
}  // namespace SearchMessages
