#pragma once

#include "BibleReferenceParser.h"
#include "SearchResultItem.h"

#include <QObject>

#include <optional>

class QWindow;

// What a query shows: its outcome and, for lists of verses, how many verses it finds.
struct SearchAnswer {
    QString query;
    SearchOutcome outcome;
    std::optional<qint64> count;
    // The outcome lists verses whose count is still being read (it follows through
    // SearchRunner::counted).
    bool countFollows = false;
    // These are the first rows of a long list; an answer with all of it follows.
    bool rowsFollow = false;
};

// Searches away from the thread that draws: an answer arrives later as `answered`
// (on the drawing thread), and only for the last query started.
class SearchRunner : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SearchRunner() override = default;
    // `parsed` is `query` as read; the runner does not read it again.
    virtual void start(const QString& query, const ParsedQuery& parsed) = 0;
    // Waits for the answer to the last query started and hands it over first; nothing
    // when none is pending. Keys that act on the rows call this, so they act on what
    // was typed.
    virtual void settle() = 0;
    // The window that draws the rows; `framePresented` follows each of its frames. A
    // runner may hold an answer until the keystroke that asked for it has been drawn.
    virtual void drawsInto(QWindow*) {}
    virtual void framePresented() {}

signals:
    void answered(const SearchAnswer& answer);
    // The exact count for an answer that came without it.
    void counted(const QString& query, std::optional<qint64> count);
};
