#include "SearchPanelState.h"

#include "BibleDatabase.h"
#include "BibleReferenceReader.h"
#include "BibleSearchService.h"
#include "ClipboardService.h"
#include "InsertionFormatter.h"
#include "InsertionPreferences.h"
#include "LogSink.h"
#include "SearchHistoryStore.h"

#include <algorithm>

// ---- ChapterContext

std::pair<qsizetype, qsizetype> SearchPanelState::ChapterContext::selectedRange() const
{
    return {std::min(cursor, anchor), std::max(cursor, anchor)};
}

SearchResultItem SearchPanelState::ChapterContext::selectedItem() const
{
    const auto [first, last] = selectedRange();
    return SearchResultItem{book, chapter, verses.mid(first, last - first + 1), false, false};
}

QString SearchPanelState::ChapterContext::title() const
{
    return book.name + u' ' + QString::number(chapter);
}

// ---- observable values

SearchPanelState::SearchPanelState(const SearchPanelServices& services, QObject* parent)
    : QObject(parent), m_services(services), m_rowsModel(this), m_contextVerses(this)
{
    connect(this, &SearchPanelState::selectedIndexChanged, this, &SearchPanelState::selectionChanged);
    connect(this, &SearchPanelState::selectionAnchorChanged, this, &SearchPanelState::selectionChanged);
    if (m_services.runner) {
        connect(m_services.runner, &SearchRunner::answered, this, &SearchPanelState::applyAnswer);
        connect(m_services.runner, &SearchRunner::counted, this, &SearchPanelState::applyCount);
    }
}

void SearchPanelState::settle()
{
    if (m_services.runner)
        m_services.runner->settle();
}

void SearchPanelState::setQuery(const QString& query)
{
    // A notice is about what was shown before the query changed.
    if (query != m_query)
        setNotice(QString());
    m_query = query;
    m_parsedQuery = BibleReferenceReader::parse(query);
    emit queryChanged();
    updateSearch();
}

void SearchPanelState::setNotice(const QString& notice)
{
    m_notice = notice;
    emit noticeChanged();
}

void SearchPanelState::setOutcome(const SearchOutcome& outcome)
{
    m_outcome = outcome;
    logFailure();
    emit outcomeChanged();
}

void SearchPanelState::logFailure()
{
    // The panel shows only "Помилка бази даних"; the cause goes to the log, once while
    // it stays the same (each keystroke searches again and would repeat it).
    const auto* message = m_outcome.as<SearchOutcome::Message>();
    if (!message || !message->cause) {
        m_loggedFailure.reset();  // it ended: the same failure coming back is news again
        return;
    }
    if (message->cause == m_loggedFailure)
        return;
    m_loggedFailure = message->cause;
    if (m_services.log)
        m_services.log->log(QStringLiteral("panel"), LogSink::Level::Error,
                            tr("помилка бази даних: %1").arg(message->cause->message));
}

void SearchPanelState::setRows(const SearchResultRows& rows)
{
    m_rowsModel.setRows(rows);
    emit rowsChanged();
}

void SearchPanelState::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void SearchPanelState::setSelectionAnchor(std::optional<int> anchor)
{
    m_selectionAnchor = anchor;
    emit selectionAnchorChanged();
}

void SearchPanelState::setShowingHistory(bool showing)
{
    m_isShowingHistory = showing;
    emit isShowingHistoryChanged();
}

void SearchPanelState::setContext(const std::optional<ChapterContext>& context)
{
    m_context = context;
    m_contextVerses.setVerses(context ? context->verses : Verses{});
    emit contextChanged();
}

void SearchPanelState::setResultCount(std::optional<qint64> count)
{
    m_resultCount = count;
    emit resultCountChanged();
}

SearchPanelState::OutcomeKind SearchPanelState::outcomeKind() const
{
    return m_outcome.visit([](const SearchOutcome::Results&) { return OutcomeKind::Results; },
                           [](const SearchOutcome::BookSuggestions&) { return OutcomeKind::BookSuggestions; },
                           [](const SearchOutcome::BooksAndResults&) { return OutcomeKind::BooksAndResults; },
                           [](const SearchOutcome::Message&) { return OutcomeKind::Message; },
                           [](const SearchOutcome::Idle&) { return OutcomeKind::Idle; });
}

QString SearchPanelState::message() const
{
    const auto* message = m_outcome.as<SearchOutcome::Message>();
    return message ? message->text : QString();
}

QVariant SearchPanelState::selectionAnchorValue() const
{
    return m_selectionAnchor ? QVariant(*m_selectionAnchor) : QVariant();
}

QVariant SearchPanelState::resultCountValue() const
{
    return m_resultCount ? QVariant(*m_resultCount) : QVariant();
}

// ---- derived

std::pair<int, int> SearchPanelState::selectedRange() const
{
    const int other = m_selectionAnchor.value_or(m_selectedIndex);
    return {std::min(m_selectedIndex, other), std::max(m_selectedIndex, other)};
}

bool SearchPanelState::isMultiSelection() const
{
    const auto [first, last] = selectedRange();
    return last > first;
}

QList<SearchResultItem> SearchPanelState::selectedVerseItems() const
{
    QList<SearchResultItem> items;
    const auto [first, last] = selectedRange();
    for (int i = std::max(first, 0); i <= last && i < rows().size(); ++i)
        if (const SearchResultItem* item = rows()[i].verseItem())
            items.append(*item);
    return items;
}

// ---- operations

SearchResultRows SearchPanelState::rows(const SearchOutcome& outcome)
{
    SearchResultRows rows;
    auto addItems = [&](const SearchResultItems& items) {
        for (const SearchResultItem& item : items)
            rows.append(SearchResultRow::verse(item));
    };
    auto addBooks = [&](const QList<BibleBook>& books) {
        for (const BibleBook& book : books)
            rows.append(SearchResultRow::book(book));
    };
    outcome.visit(
        [&](const SearchOutcome::Results& r) {
            rows.reserve(r.items.size());
            addItems(r.items);
        },
        [&](const SearchOutcome::BookSuggestions& b) { addBooks(b.books); },
        [&](const SearchOutcome::BooksAndResults& br) {
            rows.reserve(br.books.size() + br.results.size());
            addBooks(br.books);
            addItems(br.results);
        },
        [](const SearchOutcome::Message&) {}, [](const SearchOutcome::Idle&) {});
    return rows;
}

SearchAnswer SearchPanelState::answer(const BibleSearchService* search, const QString& query, const ParsedQuery& parsed)
{
    SearchAnswer result{query, search ? search->search(parsed) : SearchOutcome{}, std::nullopt};
    if (result.outcome.listsVerses() && search)
        result.count = search->wordMatchCount(parsed);
    return result;
}

void SearchPanelState::applyCount(const QString& query, std::optional<qint64> count)
{
    if (query == m_query && m_outcome.listsVerses())
        setResultCount(count);
}

void SearchPanelState::updateSearch()
{
    m_restOfRowsFollows = false;  // what answers now is this search's
    setShowingHistory(false);
    setContext(std::nullopt);
    // In the background where a runner is given; the rows follow when it answers.
    if (m_services.runner) {
        m_services.runner->start(m_query, m_parsedQuery);
        return;
    }
    applyAnswer(answer(m_services.search, m_query, m_parsedQuery));
}

void SearchPanelState::applyAnswer(const SearchAnswer& answer)
{
    if (answer.query != m_query)
        return;
    // The rest of a list whose first rows are shown: added below them, the selection
    // and the place in the list kept.
    const bool rest = m_restOfRowsFollows;
    m_restOfRowsFollows = answer.rowsFollow;
    m_rowsQuery = answer.query;
    if (rest) {
        setOutcome(answer.outcome);
        m_rowsModel.extendRows(rows(m_outcome));
        emit rowsChanged();
        return;
    }
    setOutcome(answer.outcome);
    setRows(rows(m_outcome));
    setSelectedIndex(0);
    setSelectionAnchor(std::nullopt);
    // A passage of several rows (chapters, a list) is selected whole: Return inserts
    // all of it, joined as a multi-row selection is.
    if (const qsizetype selected = m_outcome.selectedAtFirst().size(); selected > 1)
        setSelectionAnchor(static_cast<int>(selected) - 1);
    setResultCount(answer.count);
}

void SearchPanelState::reset()
{
    m_restOfRowsFollows = false;
    m_rowsQuery.clear();
    setQuery(QString());
    setNotice(QString());
    setOutcome(SearchOutcome{});
    setRows({});
    setSelectedIndex(0);
    setSelectionAnchor(std::nullopt);
    setShowingHistory(false);
    setContext(std::nullopt);
    setResultCount(std::nullopt);
}

void SearchPanelState::appendToQuery(const QString& text)
{
    setQuery(m_query + text);
}

void SearchPanelState::moveSelection(int step, bool extend)
{
    settle();  // on the rows of what was typed
    // 1. ↓ in an empty field opens the recent queries, the most recent first.
    const QStringList recent = m_services.history ? m_services.history->recent() : QStringList();
    if (m_query.isEmpty() && !m_isShowingHistory && step >= 1 && !recent.isEmpty()) {
        setShowingHistory(true);
        SearchResultRows historyRows;
        for (const QString& query : recent)
            historyRows.append(SearchResultRow::history(query));
        setRows(historyRows);
        setSelectedIndex(0);
        setSelectionAnchor(std::nullopt);
        return;
    }
    // 2. No rows: nothing to move over.
    const int count = static_cast<int>(rows().size());
    if (count == 0)
        return;
    // 3. A plain move wraps; the history never extends.
    if (!extend || m_isShowingHistory) {
        setSelectionAnchor(std::nullopt);
        setSelectedIndex(((m_selectedIndex + step) % count + count) % count);
        return;
    }
    // 4. Extending stops at either end.
    if (!m_selectionAnchor)
        setSelectionAnchor(m_selectedIndex);
    setSelectedIndex(std::clamp(m_selectedIndex + step, 0, count - 1));
}

void SearchPanelState::select(int index, bool extend)
{
    settle();  // on the rows of what was typed
    if (index < 0 || index >= rows().size())
        return;
    if (!extend || m_isShowingHistory)
        setSelectionAnchor(std::nullopt);
    else if (!m_selectionAnchor)
        setSelectionAnchor(m_selectedIndex);
    setSelectedIndex(index);
}

bool SearchPanelState::enterContext()
{
    settle();  // on the rows of what was typed
    // 1. The history or several selected rows open no chapter.
    if (m_isShowingHistory || isMultiSelection())
        return false;
    // 2. The cursor row must be a verse result.
    if (m_selectedIndex < 0 || m_selectedIndex >= rows().size())
        return false;
    const SearchResultItem* item = rows()[m_selectedIndex].verseItem();
    // (A passage across chapters has no one chapter to open.)
    if (!item || item->spansChapters() || !m_services.database)
        return false;
    // 3. The whole chapter; a failed or empty read opens nothing.
    const Result<Verses> read = m_services.database->chapter(item->book.code, item->chapter);
    if (!read || read.value().isEmpty())
        return false;
    const Verses& verses = read.value();
    auto indexOf = [&](qint64 number) -> std::optional<qsizetype> {
        for (qsizetype i = 0; i < verses.size(); ++i)
            if (verses[i].verse == number)
                return i;
        return std::nullopt;
    };
    // 4.–5. Cursor on the item's first verse, anchor on its last.
    const qsizetype cursor = item->verses.isEmpty() ? 0 : indexOf(item->verses.first().verse).value_or(0);
    qsizetype anchor = item->verses.isEmpty() ? cursor : indexOf(item->verses.last().verse).value_or(cursor);
    // 6. A whole chapter opens with its first verse alone selected.
    if (item->verses.size() == verses.size())
        anchor = cursor;
    // 7. Rows and selection stay for the way back.
    setContext(ChapterContext{item->book, item->chapter, verses, cursor, anchor});
    return true;
}

void SearchPanelState::exitContext()
{
    setContext(std::nullopt);
}

void SearchPanelState::moveContext(int step, bool extend)
{
    if (!m_context)
        return;
    ChapterContext context = *m_context;
    context.cursor = std::clamp<qsizetype>(context.cursor + step, 0, context.verses.size() - 1);
    if (!extend)
        context.anchor = context.cursor;
    setContext(context);
}

void SearchPanelState::selectContext(int index, bool extend)
{
    if (!m_context || index < 0 || index >= m_context->verses.size())
        return;
    ChapterContext context = *m_context;
    context.cursor = index;
    if (!extend)
        context.anchor = index;
    setContext(context);
}

QString SearchPanelState::translation() const
{
    return m_services.database ? m_services.database->shortName() : QString();
}

QString SearchPanelState::format(const SearchResultItem& item) const
{
    if (!m_services.preferences)
        return QString();
    return InsertionFormatter::format(item, *m_services.preferences, std::nullopt, std::nullopt, translation());
}

void SearchPanelState::recordQuery()
{
    if (m_services.history)
        m_services.history->record(m_query);
}

std::optional<QString> SearchPanelState::formattedSelection() const
{
    const QList<SearchResultItem> items = selectedVerseItems();
    if (items.isEmpty())
        return std::nullopt;
    if (!m_services.preferences)
        return QString();
    return InsertionFormatter::formatJoined(items, *m_services.preferences, translation());
}

std::optional<QString> SearchPanelState::activateSelection()
{
    settle();  // on the rows of what was typed
    // 1. The chapter's stretch; the query that led there is recorded.
    if (m_context) {
        recordQuery();
        return format(m_context->selectedItem());
    }
    // 2. No row under the cursor: nothing to insert.
    if (m_selectedIndex < 0 || m_selectedIndex >= rows().size())
        return std::nullopt;
    // 3. Several rows: their verse results, joined.
    if (isMultiSelection()) {
        const std::optional<QString> text = formattedSelection();
        if (text)
            recordQuery();
        return text;
    }
    // 4. By the cursor row.
    const SearchResultRow row = rows()[m_selectedIndex];
    if (const SearchResultItem* item = row.verseItem()) {
        recordQuery();
        return format(*item);
    }
    if (const BibleBook* book = row.bookValue()) {
        setQuery(book->name + u' ');
        return std::nullopt;
    }
    setQuery(*row.historyText());
    return std::nullopt;
}

bool SearchPanelState::copySelectedToClipboard()
{
    settle();  // on the rows of what was typed
    if (!m_services.clipboard)
        return false;
    // 1. In the chapter: its selected stretch.
    if (m_context) {
        m_services.clipboard->copy(format(m_context->selectedItem()));
        return true;
    }
    // 2. The same text Return would insert; nothing for book or history rows.
    if (m_selectedIndex < 0 || m_selectedIndex >= rows().size())
        return false;
    const std::optional<QString> text = formattedSelection();
    if (text)
        m_services.clipboard->copy(*text);
    return text.has_value();
}
