#pragma once

#include "Expected.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <map>

class QSocketNotifier;
class QTimer;

// One running program per user: a second start hands its request ("show" the panel,
// or "settings") to the first over a local socket and exits.
//
// The socket lives in a folder only the user can reach (`channelFolder`), and each end
// checks that the other runs as the same user: another local user can neither take
// the requests (and the desktop's activation tokens) nor send any. A socket that a
// live program holds is never removed, even when that program does not answer.
//
// The running program never gives its socket up: connections are few, short and
// bounded (a flood of them, a line without an end, a process out of descriptors closes
// connections, never the channel), so a desktop's `--toggle` always reaches it.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Listening { Listening, HeldByAnotherProgram, Failed };

    // `path`: the socket's full path, in `channelFolder()`.
    // At most this many connections are open at once (the oldest goes), each for at most
    // connectionTimeout, each line at most maxLineBytes: a request is a word and a token.
    static constexpr std::size_t maxConnections = 32;
    static constexpr int connectionTimeout = 2000;
    static constexpr qsizetype maxLineBytes = 4096;

    explicit SingleInstance(const QString& path, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Why the channel's folder cannot be used, for the user.
    struct FolderRefused {
        QString why;
    };
    // The user's own folder for the channel, mode 0700: $XDG_RUNTIME_DIR/lampstride,
    // else lampstride in the user's cache folder; refused when it is not the user's
    // alone and cannot be made so.
    static Expected<QString, FolderRefused> channelFolder();

    // True when another instance of this user took the request; this one should exit.
    bool forwardToRunning(const QString& request);
    // Becomes the running instance. A socket left behind by a program that is gone is
    // replaced; one that a live program holds is left alone.
    Listening listen();
    // Why the last call failed or refused, for the user (as Qt's sockets say it).
    QString errorString() const { return m_problem; }


signals:
    void requested(const QString& request);

private:
    struct Connection {
        QSocketNotifier* reading = nullptr;
        QByteArray buffer;
        QElapsedTimer opened;
    };
    void acceptWaiting();
    void readFrom(int fd);
    void drop(int fd);
    void dropStale();

    QString m_path;
    QString m_problem;
    int m_listener = -1;
    int m_spare = -1;
    QSocketNotifier* m_accepting = nullptr;
    QTimer* m_sweep = nullptr;
    std::map<int, Connection> m_connections;
};
