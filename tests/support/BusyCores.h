#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

// A machine kept busy, as a writer's old laptop with a browser open is: one process
// spinning on every core for as long as the object lives. `isBusy()` reads back that
// each of them really takes processor time, so a test that asks for load has it.
class BusyCores {
public:
    BusyCores()
    {
        ++running();
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            auto spinner = std::make_unique<QProcess>();
            spinner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            spinner->waitForStarted(5000);
            m_spinners.push_back(std::move(spinner));
        }
    }
    ~BusyCores()
    {
        --running();
        for (auto& spinner : m_spinners) {
            spinner->kill();
            spinner->waitForFinished(3000);
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

    // Every spinner has used processor time within two seconds of being asked.
    bool isBusy() const
    {
        for (const auto& spinner : m_spinners) {
            const qint64 before = cpuTicks(spinner->processId());
            const QDeadlineTimer deadline(2000);
            while (cpuTicks(spinner->processId()) <= before && !deadline.hasExpired())
                QThread::msleep(20);
            if (before < 0 || cpuTicks(spinner->processId()) <= before)
                return false;
        }
        return !m_spinners.empty();
    }

    // Whether a BusyCores lives in this process now (for a figure's label).
    static bool anyRunning() { return running() > 0; }

private:
    static int& running()
    {
        static int count = 0;
        return count;
    }
    // utime + stime of a process, in clock ticks; -1 when it is gone.
    static qint64 cpuTicks(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray line = stat.readAll();
        // The fields after the command's closing parenthesis: state is the first, utime the 12th.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
    }

    std::vector<std::unique_ptr<QProcess>> m_spinners;
};
