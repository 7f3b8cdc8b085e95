/*
 * Holds the rows of a search answer for a list view and tells the view what changed when they do.
 * setRows takes any new list by trimming, overwriting and appending; extendRows handles a longer
 * list that begins with the rows shown and hands others to setRows. data answers for one row and
 * one role at a time, and the longer texts for verse rows come from the static helpers preview and
 * remainingVersesHint. Each change of m_rows sits between a begin and an end call or is followed
 * by dataChanged, so the view's idea of the rows stays in step with the list.
 */
#include "SearchResultRowsModel.h"

#include <QCoreApplication>

#include <algorithm>

void SearchResultRowsModel::setRows(const SearchResultRows& rows)
{
    // No rows (a cleared field, the panel's state dropped): the view lets its items go.
    if (rows.isEmpty()) {
        beginResetModel();
        m_rows.clear();
        endResetModel();
        emit countChanged();
        return;
    }
    // The rows shown stay the view's items, their data changed: a new answer then costs
    // the rebinding of the rows on screen, not their items made anew (a reset does that).
    const int before = static_cast<int>(m_rows.size());
    const int after = static_cast<int>(rows.size());
    // Trimming and appending exclude each other, and both leave the kept rows to the loop. From 5
    // rows to 3, rows 3 to 4 are removed and 0 to 2 rewritten; from 3 to 5, rows 0 to 2 are
    // rewritten and 3 to 4 inserted. Qt takes the last row as inclusive, hence the − 1.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_rows.resize(after);
        endRemoveRows();
    }
    const int kept = std::min(before, after);
    for (int i = 0; i < kept; ++i)
        m_rows[i] = rows[i];
    // With nothing kept there is no row for index(kept - 1), and the insertion alone tells the
    // view. No roles are named, which means that any of them may have changed.
    if (kept > 0)
        emit dataChanged(index(0), index(kept - 1));
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_rows.append(rows.mid(before));
        endInsertRows();
    }
    // Sent also when the number of rows stays the same, so a listener must not take it as proof of
    // a different count.
    emit countChanged();
}

void SearchResultRowsModel::extendRows(const SearchResultRows& rows)
{
    const qsizetype shown = m_rows.size();
    // The size test comes first because std::equal gets no end for the second list and would read
    // past a shorter one. A list of the same length goes to setRows too, as there is no tail to
    // insert.
    if (rows.size() <= shown || !std::equal(m_rows.cbegin(), m_rows.cend(), rows.cbegin())) {
        setRows(rows);
        return;
    }
    beginInsertRows({}, static_cast<int>(shown), static_cast<int>(rows.size() - 1));
    // The whole list is assigned, but its first `shown` rows equal the old ones, so announcing the
    // tail is enough.
    m_rows = rows;
    endInsertRows();
    emit countChanged();
}

int SearchResultRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

int SearchResultRowsModel::kindAt(int row) const
{
    return row >= 0 && row < count() ? static_cast<int>(m_rows[row].kind()) : -1;
}

QVariant SearchResultRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const SearchResultRow& row = m_rows[index.row()];
    // Null for a row that is not a verse result; the verse roles below then give an empty text, 0
    // or false.
    const SearchResultItem* item = row.verseItem();
    switch (role) {
    case KindRole:
        return static_cast<int>(row.kind());
    case RowIdRole:
        return row.id();
    case Qt::DisplayRole:
    case TitleRole:
        if (item)
            return item->displayReference();
        if (const BibleBook* book = row.bookValue())
            return book->name;
        // A row that is neither verse nor book must hold a history text, which is dereferenced
        // here; a further kind of row needs its own branch above.
        return *row.historyText();
    case PreviewTextRole:
        return item ? item->previewText() : QString();
    case VerseCountRole:
        return item ? static_cast<int>(item->verses.size()) : 0;
    case IsWholeChapterRole:
        return item && item->isWholeChapter;
    case MatchedOtherWordFormsRole:
        return item && item->matchedOtherWordForms;
    case PreviewRole:
        return item ? preview(*item) : QString();
    case HintRole:
        return item ? remainingVersesHint(*item) : QString();
    case StartsOtherWordFormsRole:
        return startsOtherWordForms(index.row());
    case OpensChapterRole:
        return item && !item->spansChapters();
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultRowsModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {RowIdRole, "rowId"},
        {TitleRole, "title"},
        {PreviewTextRole, "previewText"},
        {VerseCountRole, "verseCount"},
        {IsWholeChapterRole, "isWholeChapter"},
        {MatchedOtherWordFormsRole, "matchedOtherWordForms"},
        {PreviewRole, "preview"},
        {HintRole, "hint"},
        {StartsOtherWordFormsRole, "startsOtherWordForms"},
        {OpensChapterRole, "opensChapter"},
    };
}

QString SearchResultRowsModel::preview(const SearchResultItem& item)
{
    if (item.verses.size() == 1 || item.isWholeChapter)
        return item.previewText();
    QStringList parts;
    for (const VerseRecord& verse : item.verses)
        parts.append(QString::number(verse.verse) + u' ' + verse.text);
    return parts.join(u' ');
}

namespace {

// The forms of a counted word: for one, a few and many ("1 розділ", "3 розділи",
// "5 розділів", "21 розділ", "12 розділів").
struct WordForms {
    const char* one;
    const char* few;
    const char* many;
};
const WordForms chapterForms{QT_TRANSLATE_NOOP("SearchResultRowsModel", "розділ"),
                             QT_TRANSLATE_NOOP("SearchResultRowsModel", "розділи"),
                             QT_TRANSLATE_NOOP("SearchResultRowsModel", "розділів")};
const WordForms verseForms{QT_TRANSLATE_NOOP("SearchResultRowsModel", "вірш"),
                           QT_TRANSLATE_NOOP("SearchResultRowsModel", "вірші"),
                           QT_TRANSLATE_NOOP("SearchResultRowsModel", "віршів")};

// The Ukrainian form of the word for the number.
QString counted(qsizetype n, const WordForms& forms)
{
    // The last digit picks the form except in the teens: 1 and 21 take `one` but 11 takes `many`;
    // 3 and 23 take `few` but 12 to 14 take `many`, as do 0 and 5.
    const qsizetype lastTwo = n % 100, last = n % 10;
    const char* word = last == 1 && lastTwo != 11                                  ? forms.one
                     : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? forms.few
                                                                                  : forms.many;
    // The tables above only mark the words for translation; the lookup happens here, and its
    // context must match the one named there.
    return QString::number(n) + u' ' + QCoreApplication::translate("SearchResultRowsModel", word);
}

}  // namespace

QString SearchResultRowsModel::remainingVersesHint(const SearchResultItem& item)
{
    // A passage across chapters shows one line but inserts every verse: its size, said
    // before Return.
    if (item.spansChapters() && !item.verses.isEmpty()) {
        // Worked out from the first and last verse alone, so the verses must be in order and
        // within one book: chapters 3 to 5 give 3.
        const qsizetype chapters = item.verses.last().chapter - item.verses.first().chapter + 1;
        return tr("%1, %2 — вставляться всі")
            .arg(counted(chapters, chapterForms), counted(item.verses.size(), verseForms));
    }
    if (!item.isWholeChapter || item.verses.size() <= 1)
        return {};
    // The row already shows the first verse, so a chapter of 6 verses says 5 more.
    return tr("…ще %1 — → відкрити весь розділ").arg(item.verses.size() - 1);
}

// True where the list passes from direct matches to those found through other word forms. Row 0
// gives false even if it is such a match, and so does a row that follows a book or history row,
// since there is no direct match before it.
bool SearchResultRowsModel::startsOtherWordForms(int index) const
{
    if (index <= 0 || index >= count())
        return false;
    const SearchResultItem* item = m_rows[index].verseItem();
    const SearchResultItem* before = m_rows[index - 1].verseItem();
    return item && item->matchedOtherWordForms && before && !before->matchedOtherWordForms;
}
