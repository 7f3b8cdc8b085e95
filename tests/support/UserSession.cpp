/*
 * Runs programs as an unprivileged user with private folders and a closed environment, and finds a
 * folder from which that user can run the build's programs. prepareUser() comes before anything is
 * run: it settles the uid and gid and hands over the temporary folders. run() and startWith() then
 * build their command line in two steps, asUser() for the change of user and withEnvironment() for
 * the variables. environment() is virtual and read at each start, so what a desktop learns later
 * reaches only the programs started after that.
 */
#include "UserSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char testUser[] = "lampstride-test";

// `command` as asUser() wrote it, with the environment put in after "env -i".
std::pair<QString, QStringList> withEnvironment(QStringList command, const QProcessEnvironment& env)
{
    // The assignments go between "-i" and the program, where env expects them: {env, -i, sway}
    // with HOME=/h becomes the program env with {-i, HOME=/h, sway}. The first "-i" is the one
    // used, so asUser() has to write its own ahead of the program's arguments.
    const qsizetype at = command.indexOf(QStringLiteral("-i")) + 1;
    QStringList assignments;
    for (const QString& key : env.keys())
        assignments << key + u'=' + env.value(key);
    for (qsizetype i = 0; i < assignments.size(); ++i)
        command.insert(at + i, assignments[i]);
    const QString program = command.takeFirst();
    return {program, command};
}

}  // namespace

namespace {

// Whether the test user may run `program` (every folder above it entered).
bool testUserCanRun(const QString& program)
{
    // Root passes through private folders, so a check made as root would say nothing about the
    // test user; the question is put as that user instead. A probe that does not start or finish
    // counts as no.
    if (geteuid() != 0)
        return QFileInfo(program).isExecutable();
    QProcess probe;
    probe.start(QStringLiteral("runuser"), {QStringLiteral("-u"), QString::fromLatin1(testUser), QStringLiteral("--"),
                                            QStringLiteral("test"), QStringLiteral("-x"), program});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

}  // namespace

QString UserSession::runnableBinDir(const QString& binDir, QString* problem)
{
    // Worked out once per process, by the first call; later calls get the same answer whatever
    // `binDir` they pass.
    static const std::pair<QString, QString> chosen = [&binDir]() -> std::pair<QString, QString> {
        // The user first, so that runuser knows it (the sessions make it too).
        if (geteuid() == 0 && !getpwnam(testUser)) {
            // A throwaway session, made only because prepareUser() creates the user; its folders
            // go when it leaves this block.
            UserSession maker;
            maker.prepareUser({});
        }
        if (testUserCanRun(binDir + QStringLiteral("/lampstride")))
            return {binDir, QString()};
        // Static, so that the folder outlives this lambda: QTemporaryDir deletes it on
        // destruction, which now comes at the end of the process.
        static QTemporaryDir copy(QStringLiteral("/tmp/lampstride-test-bin-XXXXXX"));
        // QTemporaryDir makes its folder 0700; this opens it to 0755, so others can enter and read
        // but not write.
        QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* name : {"lampstride", "lampstride-app", "lampstride-cli", "bible.db", "wayland_keys", "gnome_hands", "kde_hands",
                                 "kde_screenshot"}) {
            // A name that is not in `binDir` is passed over, while one that is there and cannot be
            // copied ends the attempt. QFile::copy() keeps the permissions, so programs stay
            // executable.
            const QString from = binDir + u'/' + QString::fromLatin1(name);
            if (QFileInfo::exists(from) && !QFile::copy(from, copy.filePath(QString::fromLatin1(name))))
                return {QString(), QStringLiteral("cannot copy %1 to %2").arg(from, copy.path())};
        }
        // Read back: the copy runs as the user.
        if (!testUserCanRun(copy.filePath(QStringLiteral("lampstride"))))
            return {QString(), QStringLiteral("the user %1 can run neither %2 (a folder above it is private) nor its copy in %3")
                                   .arg(QString::fromLatin1(testUser), binDir, copy.path())};
        return {copy.path(), QString()};
    }();
    if (problem)
        *problem = chosen.second;
    else if (chosen.first.isEmpty())
        ADD_FAILURE() << qPrintable(chosen.second);
    return chosen.first;
}

UserSession::UserSession()
{
    // Kept until prepareUser(), which does nothing and returns false once an error is set.
    if (!m_home.isValid() || !m_runtime.isValid())
        m_error = QStringLiteral("no temporary folders");
}

bool UserSession::prepareUser(const QStringList& subfolders)
{
    if (!m_error.isEmpty())
        return false;
    // As root: the unprivileged user, made once; otherwise the user running the tests.
    if (geteuid() == 0) {
        if (!getpwnam(testUser)) {
            QProcess add;
            add.start(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                                  QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                                                  QString::fromLatin1(testUser)});
            add.waitForFinished(10000);
        }
        // Looked up again, so a useradd that failed shows here as a missing entry. The entry lives
        // in storage that the next getpwnam() may overwrite, hence the ids are copied out at once.
        const passwd* entry = getpwnam(testUser);
        if (!entry) {
            m_error = QStringLiteral("cannot make the user %1").arg(QString::fromLatin1(testUser));
            return false;
        }
        // Set only as root. An empty m_user tells asUser() and endUserProcesses() that no separate
        // user is involved.
        m_user = QString::fromLatin1(testUser);
        m_uid = entry->pw_uid;
        m_gid = entry->pw_gid;
    } else {
        m_uid = getuid();
        m_gid = getgid();
    }
    // Its folders, its own and closed to others as XDG asks of the runtime one.
    for (const QString& folder : {m_home.path(), m_runtime.path()}) {
        // For an ordinary user the ids are their own, so the chown changes nothing and succeeds.
        if (chown(QFile::encodeName(folder).constData(), m_uid, m_gid) != 0
            || chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
            m_error = QStringLiteral("cannot hand %1 to the test user").arg(folder);
            return false;
        }
    }
    for (const QString& sub : QStringList{QStringLiteral("config"), QStringLiteral("data"), QStringLiteral("cache")} + subfolders) {
        // As root, mkpath() leaves root as the owner. For "config/sway" the loop hands over
        // "config/sway", then "config", whose path() is ".", which ends it.
        QDir(m_home.path()).mkpath(sub);
        // Each level of a nested folder is the user's too.
        for (QString part = sub; !part.isEmpty() && part != QLatin1String("."); part = QFileInfo(part).path())
            chown(QFile::encodeName(m_home.filePath(part)).constData(), m_uid, m_gid);
    }
    return true;
}

bool UserSession::writeAsUser(const QString& path, const QByteArray& contents) const
{
    // The parent folder must exist already, since QFile makes none; existing contents are
    // replaced.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents);
    file.close();
    return chown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
}

QProcessEnvironment UserSession::environment() const
{
    // Starts empty, not from the system's variables, so a program sees just what is listed here
    // and what an override adds.
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
    // The panel says when a query's rows are in it: tests wait for that, not for a time.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.lampstride.Lampstride.panel.rows.debug=true"));
    return env;
}

QStringList UserSession::asUser(const QString& program, const QStringList& arguments) const
{
    // env -i: the session's environment only, whoever runs the tests. setpriv runs the
    // program itself (no process in between), so stopping it stops the program.
    if (m_user.isEmpty())
        return QStringList{QStringLiteral("env"), QStringLiteral("-i")} + QStringList{program} + arguments;
    // Changing uid and gid alone would leave root's supplementary groups in place; --clear-groups
    // drops them.
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
                       QStringLiteral("--clear-groups"), QStringLiteral("env"), QStringLiteral("-i"), program}
        + arguments;
}

UserSession::Run UserSession::run(const QString& program, const QStringList& arguments, int timeoutMs) const
{
    const auto [command, args] = withEnvironment(asUser(program, arguments), environment());
    QProcess process;
    process.start(command, args);
    return finishServingEvents(process, timeoutMs);
}

std::unique_ptr<QProcess> UserSession::start(const QString& program, const QStringList& arguments) const
{
    return startWith(environment(), program, arguments);
}

std::unique_ptr<QProcess> UserSession::startWith(const QProcessEnvironment& environment, const QString& program,
                                                 const QStringList& arguments, const QString& outputFile) const
{
    const auto [command, args] = withEnvironment(asUser(program, arguments), environment);
    auto process = std::make_unique<QProcess>();
    // Both settings take effect only when made before start(). Without a file the output stays
    // readable through the returned process, as the "ready" line of the held keyboard is.
    if (!outputFile.isEmpty()) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(outputFile);
    }
    process->start(command, args);
    // The process is returned whether or not it started in time, and the caller owns it; QProcess
    // kills a program still running when it is destroyed.
    process->waitForStarted(5000);
    return process;
}

void UserSession::endUserProcesses() const
{
    // Matches by user id, so it also reaches programs that are no longer children of this process.
    // Without the check on m_user it would end the tests themselves.
    if (!m_user.isEmpty())
        QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-KILL"), QStringLiteral("-U"), QString::number(m_uid)});
}
