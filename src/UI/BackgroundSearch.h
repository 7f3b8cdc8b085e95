#pragma once

#include "SearchPanelState.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <mutex>

// Searches on a thread of its own, one query at a time, so that typing never waits for
// the database: each keystroke's frame is drawn at once, the first rows follow as soon as
// they are read, the whole list after them (for a long one) and then the exact count. A
// query overtaken by a newer one before it starts is skipped; one already running stops
// after the step it is in, and its answers are dropped.
class BackgroundSearch : public QObject, public SearchRunner {
    Q_OBJECT

public:
    // Rows enough to fill the panel and scroll a while, read before the rest of a long list.
    static constexpr qint64 defaultFirstRows = 50;

    explicit BackgroundSearch(const BibleSearchService* service, qint64 firstRows = defaultFirstRows,
                              QObject* parent = nullptr);
    ~BackgroundSearch() override;

    void start(const QString& query) override;
    void settle() override;

    // How many searches were skipped because a newer query came first (for measuring).
    int skipped() const { return m_skipped.load(); }

private:
    void post(quint64 generation, SearchAnswer answer);
    void deliver(quint64 generation);
    void deliverCount(quint64 generation);

    const BibleSearchService* m_service;
    const qint64 m_firstRows;
    QThreadPool m_pool;
    std::atomic<quint64> m_generation{0};
    std::atomic<int> m_skipped{0};
    std::mutex m_mutex;
    std::optional<std::pair<quint64, SearchAnswer>> m_ready;
    struct Count {
        quint64 generation;
        QString query;
        std::optional<qint64> count;
    };
    std::optional<Count> m_readyCount;
    bool m_pending = false;
};
