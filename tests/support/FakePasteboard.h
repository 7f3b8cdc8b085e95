#pragma once

#include "Pasteboard.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <functional>
#include <utility>

// A clipboard in memory. Formats listed in `unreadable` declare themselves but give
// no bytes, as a misbehaving owner's might (refused at once); those in `silent` are
// never answered for (the read waits out its deadline, as with an owner that hangs).
// Counts every write. With `watchable`, it can tell when the paste's target reads
// (the test says when, with `targetReads`).
class FakePasteboard : public Pasteboard {
public:
    QList<PasteboardItem> items;
    QSet<QString> unreadable;
    QSet<QString> silent;
    int clears = 0;
    int writes = 0;
    bool watchable = false;
    std::optional<AppWindow> watchedReader;

    int itemCount() const override { return static_cast<int>(items.size()); }
    QStringList types(int item, QDeadlineTimer = {}) const override
    {
        QStringList result;
        for (const auto& entry : items.value(item).entries)
            result.append(entry.first);
        return result;
    }
    std::optional<QByteArray> data(int item, const QString& type, QDeadlineTimer deadline = {}) const override
    {
        if (silent.contains(type)) {
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(deadline.remainingTime(), 0)));
            return std::nullopt;
        }
        if (unreadable.contains(type))
            return std::nullopt;
        for (const auto& [t, bytes] : items.value(item).entries)
            if (t == type)
                return bytes;
        return std::nullopt;
    }
    void clearContents() override
    {
        ++clears;
        items.clear();
    }
    void writeItems(const QList<PasteboardItem>& newItems) override
    {
        ++writes;
        items += newItems;
    }

    bool watchForPaste(const AppWindow& reader, std::function<void()> read) override
    {
        if (!watchable)
            return false;
        watchedReader = reader;
        m_read = std::move(read);
        return true;
    }
    void stopWatching() override { m_read = nullptr; }
    // The watched reader reads the clipboard now; false when nobody watches.
    bool targetReads()
    {
        if (!m_read)
            return false;
        std::exchange(m_read, nullptr)();
        return true;
    }

    QString text() const
    {
        const auto bytes = items.isEmpty() ? std::nullopt : data(0, Pasteboard::textType, {});
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }

private:
    std::function<void()> m_read;
};
