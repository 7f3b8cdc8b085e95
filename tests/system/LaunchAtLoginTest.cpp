/*
 * Checks that starting at login is switched on and off by writing and removing an autostart
 * desktop entry, and that existing entries are read correctly. The fixture points XDG_CONFIG_HOME
 * at a temporary folder, so the real user's autostart folder is not touched. Tests go through the
 * static LaunchAtLogin calls and then look at the file itself. The last test stands apart and
 * covers the permission to type.
 */
#include "TypingPermission.h"
#include "FakePlatform.h"
#include "LaunchAtLogin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LaunchAtLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before it is overwritten, so that TearDown can put it back for the tests that
        // follow in the same process.
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous); }

    // A missing or unreadable file gives an empty array, so the content checks fail with a plain
    // message.
    QByteArray entry() const
    {
        QFile f(LaunchAtLogin::entryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir config;
    QByteArray previous;
};

}  // namespace

TEST_F(LaunchAtLoginTest, EnableWritesAnAutostartEntryAndDisableRemovesIt)
{
    EXPECT_TRUE(LaunchAtLogin::entryPath().startsWith(config.path() + "/autostart/"));
    EXPECT_FALSE(LaunchAtLogin::isEnabled());
    // The autostart folder does not exist yet, so enabling has to create it as well.
    EXPECT_TRUE(LaunchAtLogin::setEnabled(true, "/opt/my apps/lampstride"));
    EXPECT_TRUE(LaunchAtLogin::isEnabled());
    // The space in the path forces quotes in Exec, which is a command line; TryExec holds a bare
    // path and takes none.
    EXPECT_TRUE(entry().contains("Exec=\"/opt/my apps/lampstride\"\n")) << entry().constData();
    EXPECT_TRUE(entry().contains("TryExec=/opt/my apps/lampstride\n")) << "skipped once the program is gone";
    EXPECT_TRUE(entry().startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(LaunchAtLogin::setEnabled(false, "/opt/my apps/lampstride"));
    EXPECT_FALSE(QFile::exists(LaunchAtLogin::entryPath()));
    EXPECT_TRUE(LaunchAtLogin::setEnabled(false, "")) << "disabling what is off succeeds";
}

TEST_F(LaunchAtLoginTest, TheExecLineQuotesAsTheDesktopEntryRulesSay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/lampstride", "Exec=/usr/bin/lampstride\n"},
        {"/opt/100%/lampstride", "Exec=/opt/100%%/lampstride\n"},  // "%" starts a field code
        {"/home/a b/$x/lampstride", "Exec=\"/home/a b/\\$x/lampstride\"\n"},
    };
    for (const auto& [path, line] : cases) {
        ASSERT_TRUE(LaunchAtLogin::setEnabled(true, path));
        EXPECT_TRUE(entry().contains(line)) << entry().constData();
    }
}

TEST_F(LaunchAtLoginTest, HiddenOrSwitchedOffEntriesReadAsDisabled)
{
    // Only keys in the [Desktop Entry] group count: the fourth row has Hidden=true in another
    // group and still reads as enabled. Text without that group reads as disabled.
    const std::pair<QByteArray, bool> cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=x\n", true},
        {"[Desktop Entry]\nExec=x\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Other Group]\nHidden=true\n[Desktop Entry]\nExec=x\n", true},
        {"not an entry at all", false},
    };
    // Made by hand, because the entries are written here without setEnabled(), and opening a file
    // does not create its folder.
    QDir().mkpath(config.filePath("autostart"));
    for (const auto& [contents, enabled] : cases) {
        QFile f(LaunchAtLogin::entryPath());
        f.open(QIODevice::WriteOnly);
        f.write(contents);
        // Closing flushes the text to disk before isEnabled() opens the same path.
        f.close();
        EXPECT_EQ(LaunchAtLogin::isEnabled(), enabled) << contents.constData();
    }
    // A file is already there, so enabling must rewrite it and not take its presence as enough.
    EXPECT_TRUE(LaunchAtLogin::setEnabled(true, "/usr/bin/lampstride"));
    EXPECT_TRUE(LaunchAtLogin::isEnabled()) << "enabling replaces a hidden entry";
}

TEST_F(LaunchAtLoginTest, AFailedWriteLeavesNothingBehind)
{
    // "autostart" is a file, so the folder cannot be made.
    QFile blocker(config.filePath("autostart"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    EXPECT_FALSE(LaunchAtLogin::setEnabled(true, "/usr/bin/lampstride"));
    EXPECT_FALSE(LaunchAtLogin::isEnabled());
    // Only the blocking file may remain: no temporary or half-written entry.
    EXPECT_EQ(QDir(config.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"autostart"});
    EXPECT_FALSE(LaunchAtLogin::setEnabled(true, "")) << "nothing to start";
}

TEST(TypingPermission, PermissionIsTheXTestExtension)
{
    FakeScheduler clock;
    FakeSyntheticInput input(clock);
    RecordingLogSink log;
    InputTypingPermission manager(input, log);
    EXPECT_TRUE(manager.isTrusted());
    EXPECT_TRUE(manager.promptForAccess());
    EXPECT_TRUE(log.lines.isEmpty());
    // Changed after the manager was built, so the answer has to be asked of the input each time
    // and not remembered.
    input.available = false;
    EXPECT_FALSE(manager.isTrusted());
    EXPECT_FALSE(manager.promptForAccess());
    manager.showWhereToGrant();
    // Counts everything since the start: the failed prompt and this call together may log just one
    // line.
    EXPECT_EQ(log.lines.size(), 1) << "nothing to open on X11: said once";
}
