#include "BackgroundSearch.h"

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
        SearchAnswer answer = SearchPanelState::answer(m_service, query);
        {
            std::lock_guard lock(m_mutex);
            m_ready = std::pair(generation, std::move(answer));
        }
        QMetaObject::invokeMethod(this, [this, generation] { deliver(generation); }, Qt::QueuedConnection);
    });
}

void BackgroundSearch::settle()
{
    if (!m_pending)
        return;
    m_pool.waitForDone();
    deliver(m_generation.load());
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
    m_pending = false;
    if (onAnswer)
        onAnswer(*answer);
}
