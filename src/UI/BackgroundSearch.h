#pragma once

#include "SearchPanelState.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <mutex>

// Searches on a thread of its own, one query at a time, so that typing never waits for
// the database: each keystroke's frame is drawn at once, the rows follow when their
// search ends, and the exact count after them. A query overtaken by a newer one before
// it starts is skipped; one already running finishes and its answer is dropped.
class BackgroundSearch : public QObject, public SearchRunner {
    Q_OBJECT

public:
    explicit BackgroundSearch(const BibleSearchService* service, QObject* parent = nullptr);
    ~BackgroundSearch() override;

    void start(const QString& query) override;
    void settle() override;

    // How many searches were skipped because a newer query came first (for measuring).
    int skipped() const { return m_skipped.load(); }

private:
    void deliver(quint64 generation);
    void deliverCount(quint64 generation);

    const BibleSearchService* m_service;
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
