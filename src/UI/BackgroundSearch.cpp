#include "BackgroundSearch.h"

#include "BibleSearchService.h"

BackgroundSearch::BackgroundSearch(const BibleSearchService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
    // One thread: the searches share one database connection, and keep their order.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

BackgroundSearch::~BackgroundSearch()
{
    ++m_generation;  // what is queued is skipped
    m_pool.waitForDone();
}

void BackgroundSearch::start(const QString& query)
{
    const quint64 generation = ++m_generation;
    m_pending = true;
    m_pool.start([this, query, generation] {
        if (generation != m_generation.load()) {
            ++m_skipped;
            return;
        }
        // 1. The rows, shown as soon as they are read.
        SearchAnswer answer{query, m_service ? m_service->search(query) : SearchOutcome{}, std::nullopt};
        answer.countFollows = m_service && SearchPanelState::listsVerses(answer.outcome);
        const bool countFollows = answer.countFollows;
        {
            std::lock_guard lock(m_mutex);
            m_ready = std::pair(generation, std::move(answer));
            m_readyCount.reset();
        }
        QMetaObject::invokeMethod(this, [this, generation] { deliver(generation); }, Qt::QueuedConnection);
        // 2. Their exact count, unless a newer query came meanwhile.
        if (!countFollows || generation != m_generation.load())
            return;
        const std::optional<qint64> count = m_service->wordMatchCount(query);
        {
            std::lock_guard lock(m_mutex);
            m_readyCount = Count{generation, query, count};
        }
        QMetaObject::invokeMethod(this, [this, generation] { deliverCount(generation); }, Qt::QueuedConnection);
    });
}

void BackgroundSearch::settle()
{
    if (!m_pending)
        return;
    m_pool.waitForDone();
    deliver(m_generation.load());
    deliverCount(m_generation.load());
}

void BackgroundSearch::deliver(quint64 generation)
{
    std::optional<SearchAnswer> answer;
    {
        std::lock_guard lock(m_mutex);
        if (!m_ready || m_ready->first != generation || generation != m_generation.load())
            return;
        answer = std::move(m_ready->second);
        m_ready.reset();
    }
    m_pending = answer->countFollows;  // (settled once the count is in)
    if (onAnswer)
        onAnswer(*answer);
}

void BackgroundSearch::deliverCount(quint64 generation)
{
    std::optional<Count> ready;
    {
        std::lock_guard lock(m_mutex);
        if (!m_readyCount || m_readyCount->generation != generation || generation != m_generation.load())
            return;
        ready = std::move(m_readyCount);
        m_readyCount.reset();
    }
    m_pending = false;
    if (onCount)
        onCount(ready->query, ready->count);
}
