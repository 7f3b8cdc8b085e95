#pragma once

// Every desktop test reads its failures as text, not as byte dumps.
#include "QtPrinters.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QDeadlineTimer>
#include <QFile>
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

// A terminal's shell that reads one line and writes it to `out`: what a verse pasted into
// a terminal, then Return, gives. The command, for the terminal to run.
inline QStringList shellReadingALine(const QString& out)
{
    return {"bash", "--norc", "-c", "IFS= read -r line; printf '%s' \"$line\" > '" + out + "'"};
}

// The text of the file at `path` once it has some; empty when it has none in time.
inline QString textOnceWritten(const QString& path, int timeoutMs)
{
    QString text;
    waitUntil([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.readAll());
        return !text.isEmpty();
    }, timeoutMs);
    return text;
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
