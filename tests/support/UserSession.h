#pragma once

#include "DesktopProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The unprivileged user a test desktop runs as, with private HOME and XDG folders.
// Wayland compositors refuse to run as root: as root, everything here runs as a user
// made for the tests (lampstride-test); otherwise as the user running the tests.
class UserSession {
public:
    UserSession();
    virtual ~UserSession() = default;

    QString error() const { return m_error; }
    QString home() const { return m_home.path(); }
    QString runtimeDir() const { return m_runtime.path(); }
    // The session's environment; a desktop adds its own display and buses.
    virtual QProcessEnvironment environment() const;

    using Run = DesktopRun;
    // Runs a program as the session's user, in the session, and waits for it.
    Run run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;
    // Starts a program that keeps running (the editor, the program under test).
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) const;
    // The same, with `environment` in place of the session's, its output (both
    // channels) into `outputFile` when one is named.
    std::unique_ptr<QProcess> startWith(const QProcessEnvironment& environment, const QString& program,
                                        const QStringList& arguments, const QString& outputFile = QString()) const;
    // Writes a file in the user's folders, owned by the user.
    bool writeAsUser(const QString& path, const QByteArray& contents) const;

    // The build's programs where the test user can run them: `binDir` itself where that
    // user can reach it, else a copy of what the sessions run (the program beside its
    // bible.db, the test harnesses) in a folder anyone may enter, made once and read
    // back. A checkout inside a private folder (/root, a 0700 home) needs the copy.
    // Empty, with why in `problem` — or, without one, as a failure of the running test —
    // when neither works.
    static QString runnableBinDir(const QString& binDir, QString* problem = nullptr);

protected:
    // Ends whatever the test user still runs (services its buses started on demand);
    // nothing when the tests run as that user themselves.
    void endUserProcesses() const;
    // Makes the user (as root) and hands it its folders; `error()` says why not.
    bool prepareUser(const QStringList& subfolders);
    void fail(const QString& why) { m_error = why; }

private:
    QStringList asUser(const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QString m_user;
    uint m_uid = 0;
    uint m_gid = 0;
    QString m_error;
};
