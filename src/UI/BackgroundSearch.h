#pragma once

#include "SearchRunner.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class BibleSearchService;

// Searches on a thread of its own, one query at a time, so that typing never waits for
// the database: each keystroke's frame is drawn at once, the first rows follow as soon as
// they are read, the whole list after them (for a long one) and then the exact count. A
// query overtaken by a newer one before it starts is skipped; one already running stops
// within its current statement, and its answers are dropped.
//
// The whole of a long list is read after a short pause: the first rows are drawn
// meanwhile without a search competing for the processor, and a key typed in the pause
// spares the read altogether. A key that acts on the rows cuts the pause short.
//
// The keystroke's own frame comes first: an answer read before the window has drawn
// the letter typed waits for that frame, so the letter appears at once and the rows,
// the costly part of a frame, in the next one.
class BackgroundSearch : public SearchRunner {
    Q_OBJECT

public:
    // Rows enough to fill the panel and scroll a while, read before the rest of a long list.
    static constexpr qint64 defaultFirstRows = 50;
    static constexpr std::chrono::milliseconds restPause{40};

    explicit BackgroundSearch(const BibleSearchService* service, qint64 firstRows = defaultFirstRows,
                              QObject* parent = nullptr);
    ~BackgroundSearch() override;

    // An answer never waits longer than this for the keystroke's frame (a window that
    // had nothing to draw).
    static constexpr std::chrono::milliseconds defaultFrameWait{50};

    void start(const QString& query, const ParsedQuery& parsed) override;
    void settle() override;

    // While the window is on screen, the answers to a query wait for its next frame.
    void drawsInto(QWindow* window) override;
    void framePresented() override;
    void setFrameWait(std::chrono::milliseconds wait) { m_frameWait.setInterval(wait); }

    // How many searches were skipped because a newer query came first (for measuring).
    int skipped() const { return m_skipped.load(); }

private:
    void post(quint64 generation, SearchAnswer answer);
    // Waits out the pause before the rest of a list; false when a newer query came.
    bool pauseBeforeRest(quint64 generation);
    void deliver(quint64 generation);
    void deliverCount(quint64 generation);
    // Hands over what waited for the keystroke's frame.
    void endFrameWait();

    const BibleSearchService* m_service;
    const qint64 m_firstRows;
    QThreadPool m_pool;
    std::atomic<quint64> m_generation{0};
    std::atomic<int> m_skipped{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;  // a newer query, or a key waiting for the answers
    bool m_hurry = false;
    std::optional<std::pair<quint64, SearchAnswer>> m_ready;
    struct Count {
        quint64 generation;
        QString query;
        std::optional<qint64> count;
    };
    std::optional<Count> m_readyCount;
    bool m_pending = false;
    QPointer<QWindow> m_window;
    bool m_awaitingFrame = false;
    QTimer m_frameWait;
};
