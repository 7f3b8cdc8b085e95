// The single-instance channel: in a folder only the user can reach, talking only to
// programs of the same user, and never taken from a live program that does not answer.

#include "Channel.h"
#include "SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A socket at `path` that listens and never accepts, as a hung program's does; or, with
// `close` set, one left behind by a program that is gone.
int rawListener(const QString& path, bool closeAfter = false)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
        return -1;
    if (closeAfter) {
        close(fd);
        return 0;
    }
    return fd;
}

// The channel's folder, or why it was refused (never equal to a path).
QString folderOrWhy()
{
    const auto folder = SingleInstance::channelFolder();
    return folder ? folder.value() : "refused: " + folder.error().why;
}

mode_t modeOf(const QString& path)
{
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

// A running program's end of the channel at `path`, and the requests it received.
struct RunningProgram {
    explicit RunningProgram(const QString& path) : instance(path)
    {
        QObject::connect(&instance, &SingleInstance::requested, [this](const QString& request) { received.append(request); });
    }
    SingleInstance instance;
    QStringList received;
};

class ChannelFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        m_saved = qgetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_saved); }

    QTemporaryDir runtime;

private:
    QByteArray m_saved;
};

}  // namespace

TEST_F(ChannelFolder, InTheRuntimeFolderElseAFolderOfTheUsersOwnClosedToOthers)
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(folderOrWhy(), runtime.path() + "/lampstride");
    EXPECT_EQ(modeOf(runtime.path() + "/lampstride"), 0700u);

    // Without a runtime folder: one in the user's cache folder (made when missing); one
    // left open to others is closed.
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    EXPECT_EQ(folderOrWhy(), home.filePath("cache/lampstride"));
    EXPECT_EQ(modeOf(home.filePath("cache")), 0700u);
    chmod(QFile::encodeName(home.filePath("cache/lampstride")).constData(), 0777);
    EXPECT_EQ(folderOrWhy(), home.filePath("cache/lampstride"));
    EXPECT_EQ(modeOf(home.filePath("cache/lampstride")), 0700u);
    qputenv("XDG_CACHE_HOME", savedCache);
}

// Another user cannot keep the program from starting by making its folder first in the
// shared temporary folder: without a runtime folder, the shared one is not used at all.
TEST_F(ChannelFolder, WithoutARuntimeFolderTheSharedTemporaryFolderIsNotUsed)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir home;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));
    const QString squatted = QDir::tempPath() + QStringLiteral("/lampstride-%1").arg(getuid());
    QDir().mkpath(squatted);
    if (const passwd* nobody = getpwnam("nobody"); nobody && geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(squatted).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    EXPECT_EQ(folderOrWhy(), home.filePath("lampstride"));
    QDir(squatted).removeRecursively();
    qputenv("XDG_CACHE_HOME", savedCache);
}

// The refusal names the folder as it is, whatever marks its name holds ("%2" is where
// the reason goes in the sentence).
TEST_F(ChannelFolder, ARefusalNamesTheFolderAsItIs)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    const QString missing = runtime.filePath("a%2b%1/cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(missing));
    EXPECT_EQ(folderOrWhy(), "refused: не вдалося створити " + missing + ": " + QString::fromLocal8Bit(std::strerror(ENOENT)));
    qputenv("XDG_CACHE_HOME", savedCache);
}

TEST_F(ChannelFolder, AFolderAnotherUserMadeFirstIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a folder of another user's";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString taken = runtime.path() + "/lampstride";
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_EQ(chown(QFile::encodeName(taken).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    const auto folder = SingleInstance::channelFolder();
    ASSERT_FALSE(folder);
    EXPECT_TRUE(folder.error().why.contains("належить іншому користувачеві")) << qPrintable(folder.error().why);
}

TEST(SingleInstance, ARequestReachesTheRunningProgram)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("channel.socket");
    RunningProgram running(path);
    ASSERT_EQ(running.instance.listen(), SingleInstance::Listening::Listening) << qPrintable(running.instance.errorString());
    SingleInstance second(path);
    EXPECT_TRUE(second.forwardToRunning("toggle token-1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.received == QStringList{"toggle token-1"}; }, 3000));
}

// One display server, one channel, however its variable spells it: a second start with
// DISPLAY=":71.0" must reach the program started with ":71", not start a second one.
TEST(SingleInstance, TheChannelIsNamedByTheDisplayServer)
{
    const struct {
        const char* display;
        bool wayland;
        const char* name;
    } cases[] = {
        {":71", false, "71"},
        {":71.0", false, "71"},
        {"unix:71.1", false, "71"},
        {"otherhost:3.0", false, "otherhost3"},
        {"wayland-1", true, "wayland-1"},
        {"/run/user/1000/wayland-1", true, "wayland-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Channel::displayName(c.display, c.wayland), c.name) << c.display;
    EXPECT_EQ(Channel::socketPath("/run/user/7/lampstride", ":0.0", false),
              "/run/user/7/lampstride/com.lampstride.Lampstride-0.socket");
}

// The launcher users and desktops start (`lampstride`) hands the request and the
// desktop's activation token to the running program and exits, loading nothing of the
// program's; the running program here listens where the launcher looks for it.
TEST(SingleInstance, TheLauncherHandsItsRequestToTheRunningProgram)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto folder = SingleInstance::channelFolder();
    ASSERT_TRUE(folder);
    RunningProgram running(QString::fromStdString(Channel::socketPath(folder.value().toStdString(), ":5", false)));
    ASSERT_EQ(running.instance.listen(), SingleInstance::Listening::Listening) << qPrintable(running.instance.errorString());

    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_SESSION_TYPE", "x11");
    environment.insert("DISPLAY", ":5.0");
    environment.insert("XDG_ACTIVATION_TOKEN", "token-7");
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(LAMPSTRIDE_BIN_DIR "/lampstride"), {"--toggle"});
    ASSERT_TRUE(launcher.waitForFinished(5000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.received == QStringList{"toggle token-7"}; }, 3000))
        << qPrintable(running.received.join(", "));
}

// A socket left by a program that is gone is replaced; one a live program holds — even
// one that never answers — is not, and the second start says so instead of running
// beside it.
TEST(SingleInstance, ALiveHolderKeepsTheChannelALeftoverSocketIsReplaced)
{
    QTemporaryDir folder;
    const QString leftover = folder.filePath("left.socket");
    ASSERT_EQ(rawListener(leftover, /*closeAfter=*/true), 0);
    ASSERT_TRUE(QFileInfo::exists(leftover)) << "the socket file stays behind its program";
    SingleInstance replacing(leftover);
    EXPECT_EQ(replacing.listen(), SingleInstance::Listening::Listening) << qPrintable(replacing.errorString());

    const QString held = folder.filePath("held.socket");
    const int hung = rawListener(held);
    ASSERT_GE(hung, 0);
    SingleInstance second(held);
    EXPECT_EQ(second.listen(), SingleInstance::Listening::HeldByAnotherProgram);
    EXPECT_TRUE(second.errorString().contains("не відповідає")) << qPrintable(second.errorString());
    // Still the hung program's: a connection reaches its queue.
    QLocalSocket probe;
    probe.connectToServer(held);
    EXPECT_TRUE(probe.waitForConnected(1000)) << "the live program's socket was left alone";
    close(hung);
}

// Another local user listening where the program looks (here a socket it reaches):
// the request, with its activation token, is not handed to it.
TEST(SingleInstance, NoRequestGoesToAnotherUsersProgram)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a listener as another user";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    QTemporaryDir folder;
    chmod(QFile::encodeName(folder.path()).constData(), 0777);
    const QString path = folder.filePath("foreign.socket");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The other user's listener: it takes one connection and reports what it read.
        if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(2);
        const int fd = rawListener(path);
        if (fd < 0)
            _exit(3);
        (void)!write(ready[1], "r", 1);
        const int peer = accept(fd, nullptr, nullptr);
        char buffer[64] = {};
        const ssize_t n = read(peer, buffer, sizeof buffer);
        _exit(n > 0 ? 10 : 0);  // 10: it got a request
    }
    char r = 0;
    ASSERT_EQ(read(ready[0], &r, 1), 1) << "the other user's listener is up";
    SingleInstance second(path);
    EXPECT_FALSE(second.forwardToRunning("toggle secret-token"));
    EXPECT_TRUE(second.errorString().contains("іншого користувача")) << qPrintable(second.errorString());
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's program read nothing";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A flood of connections (a thousand held open, each with half a line that never ends)
// closes connections, never the channel: the socket stays, and the next request gets
// through. The program here has few descriptors, as a busy one might; the flood comes
// from another process.
TEST(SingleInstance, AFloodOfConnectionsNeverTakesTheChannel)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit few = saved;
    few.rlim_cur = 96;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    QTemporaryDir folder;
    const QString path = folder.filePath("channel.socket");
    {
        RunningProgram running(path);
        ASSERT_EQ(running.instance.listen(), SingleInstance::Listening::Listening) << qPrintable(running.instance.errorString());

        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t flood = fork();
        ASSERT_GE(flood, 0);
        if (flood == 0) {
            rlimit many = saved;
            many.rlim_cur = std::min<rlim_t>(saved.rlim_max, 4096);
            setrlimit(RLIMIT_NOFILE, &many);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            const std::string halfALine(8192, 'x');
            int opened = 0;
            for (int i = 0; i < 1000; ++i) {
                const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                    continue;
                ++opened;
                (void)!write(fd, halfALine.data(), i % 10 == 0 ? halfALine.size() : 10);
            }
            (void)!write(done[1], &opened, sizeof opened);
            pause();
            _exit(0);
        }
        close(done[1]);
        int opened = 0;
        QSocketNotifier finished(done[0], QSocketNotifier::Read);
        bool flooded = false;
        QObject::connect(&finished, &QSocketNotifier::activated, [&] {
            flooded = read(done[0], &opened, sizeof opened) == sizeof opened;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return flooded; }, 30000)) << "the flood came";
        EXPECT_GE(opened, 900) << "a thousand connections were made";
        QTest::qWait(200);

        EXPECT_TRUE(QFileInfo::exists(path)) << "the socket stays";
        SingleInstance second(path);
        EXPECT_TRUE(second.forwardToRunning("toggle")) << "a request still reaches the program";
        EXPECT_TRUE(QTest::qWaitFor([&] { return running.received.contains("toggle"); }, 5000))
            << qPrintable(running.received.join(", "));
        kill(flood, SIGKILL);
        waitpid(flood, nullptr, 0);
        close(done[0]);
    }
    setrlimit(RLIMIT_NOFILE, &saved);
}
