#include "BackgroundSearch.h"

#include "BibleSearchService.h"

#include <QWindow>

namespace {

// For as long as it lives, the database stops this thread's statement when `stop` says so.
class StopWhenOvertaken {
public:
    StopWhenOvertaken(BibleDatabase* database, std::function<bool()> stop) : m_database(database)
    {
        if (m_database)
            m_database->setStop(std::move(stop));
    }
    ~StopWhenOvertaken()
    {
        if (m_database)
            m_database->setStop({});
    }
    StopWhenOvertaken(const StopWhenOvertaken&) = delete;
    StopWhenOvertaken& operator=(const StopWhenOvertaken&) = delete;

private:
    BibleDatabase* m_database;
};

}  // namespace

BackgroundSearch::BackgroundSearch(const BibleSearchService* service, qint64 firstRows, QObject* parent)
    : SearchRunner(parent), m_service(service), m_firstRows(firstRows)
{
    // One thread: the searches share one database connection, and keep their order.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    m_frameWait.setSingleShot(true);
    m_frameWait.setTimerType(Qt::PreciseTimer);
    m_frameWait.setInterval(defaultFrameWait);
    connect(&m_frameWait, &QTimer::timeout, this, &BackgroundSearch::endFrameWait);
}

BackgroundSearch::~BackgroundSearch()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;  // what is queued is skipped, a pause given up
    }
    m_wake.notify_all();
    m_pool.waitForDone();
}

void BackgroundSearch::start(const QString& query, const ParsedQuery& parsed)
{
    quint64 generation;
    {
        std::lock_guard lock(m_mutex);
        generation = ++m_generation;
    }
    m_wake.notify_all();  // a search pausing before the rest of its list gives up
    m_pending = true;
    // The letter typed is drawn before the rows; a window off screen draws nothing.
    m_awaitingFrame = m_window && m_window->isExposed();
    if (m_awaitingFrame)
        m_frameWait.start();
    m_pool.start([this, query, parsed, generation] {
        if (generation != m_generation.load()) {
            ++m_skipped;
            return;
        }
        // Overtaken while reading, it stops in the middle of a statement.
        const StopWhenOvertaken stop(m_service ? m_service->database() : nullptr, [this, generation] {
            return generation != m_generation.load();
        });
        // 1. The first rows, shown as soon as they are read.
        const BibleSearchService::Beginning beginning =
            m_service ? m_service->searchBeginning(parsed, m_firstRows) : BibleSearchService::Beginning{};
        const bool countFollows = m_service && beginning.outcome.listsVerses();
        post(generation, SearchAnswer{query, beginning.outcome, std::nullopt, countFollows, !beginning.isWhole});
        // 2. The whole of a long list, unless a newer query came meanwhile.
        if (!beginning.isWhole) {
            if (!pauseBeforeRest(generation))
                return;
            post(generation, SearchAnswer{query, m_service->search(parsed), std::nullopt, countFollows, false});
        }
        // 3. The exact count, likewise.
        if (!countFollows || generation != m_generation.load())
            return;
        const std::optional<qint64> count = m_service->wordMatchCount(parsed);
        {
            std::lock_guard lock(m_mutex);
            m_readyCount = Count{generation, query, count};
        }
        QMetaObject::invokeMethod(this, [this, generation] { deliverCount(generation); }, Qt::QueuedConnection);
    });
}

// Hands an answer to the drawing thread; a later one of the same search replaces it
// there if that thread has not taken it yet.
void BackgroundSearch::post(quint64 generation, SearchAnswer answer)
{
    {
        std::lock_guard lock(m_mutex);
        m_ready = std::pair(generation, std::move(answer));
        m_readyCount.reset();
    }
    QMetaObject::invokeMethod(this, [this, generation] { deliver(generation); }, Qt::QueuedConnection);
}

bool BackgroundSearch::pauseBeforeRest(quint64 generation)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, restPause, [&] { return m_hurry || generation != m_generation.load(); });
    return generation == m_generation.load();
}

void BackgroundSearch::settle()
{
    if (!m_pending)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_hurry = true;
    }
    m_wake.notify_all();
    m_pool.waitForDone();
    {
        std::lock_guard lock(m_mutex);
        m_hurry = false;
    }
    // The key acts on the rows now, drawn or not.
    endFrameWait();
}

void BackgroundSearch::drawsInto(QWindow* window)
{
    m_window = window;
}

void BackgroundSearch::framePresented()
{
    if (m_awaitingFrame)
        endFrameWait();
}

void BackgroundSearch::endFrameWait()
{
    m_awaitingFrame = false;
    m_frameWait.stop();
    deliver(m_generation.load());
    deliverCount(m_generation.load());
}

void BackgroundSearch::deliver(quint64 generation)
{
    if (m_awaitingFrame)  // handed over with the keystroke's frame
        return;
    std::optional<SearchAnswer> answer;
    {
        std::lock_guard lock(m_mutex);
        if (!m_ready || m_ready->first != generation || generation != m_generation.load())
            return;
        answer = std::move(m_ready->second);
        m_ready.reset();
    }
    m_pending = answer->countFollows || answer->rowsFollow;  // (settled once the count is in)
    emit answered(*answer);
}

void BackgroundSearch::deliverCount(quint64 generation)
{
    if (m_awaitingFrame)  // after its rows
        return;
    std::optional<Count> ready;
    {
        std::lock_guard lock(m_mutex);
        if (!m_readyCount || m_readyCount->generation != generation || generation != m_generation.load())
            return;
        ready = std::move(m_readyCount);
        m_readyCount.reset();
    }
    m_pending = false;
    emit counted(ready->query, ready->count);
}
