#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <functional>

// What a program run on a test desktop did.
struct DesktopRun {
    int exitCode = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;
};

// Waits for a started program, serving Qt events meanwhile (a program that asks this
// process for the clipboard needs an answer); one still running at the deadline is killed.
inline DesktopRun finishServingEvents(QProcess& process, int timeoutMs)
{
    DesktopRun result;
    if (!process.waitForStarted(5000))
        return result;
    QDeadlineTimer deadline(timeoutMs);
    while (!process.waitForFinished(5)) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            break;
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    } else {
        result.finished = true;
        result.exitCode = process.exitCode();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Polls until `condition` holds or the time is up; the last look decides.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs = 20)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(pollMs);
    }
    return condition();
}

// A small PNG, for an image the user has copied.
inline QByteArray smallPng()
{
    QByteArray png;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
