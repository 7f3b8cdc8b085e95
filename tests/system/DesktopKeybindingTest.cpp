// The shortcut as GNOME keeps it: its accelerator text, and a custom shortcut written
// through GSettings itself (dconf, as in a GNOME session, on a private bus over a
// private folder; read back by GNOME's own `gsettings` tool), beside the user's own
// custom shortcuts.

#include "Desktop/GnomeCustomKeybinding.h"
#include "DesktopProcess.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

// GIO names a field `signals`, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr auto Alt = Qt::AltModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Meta = Qt::MetaModifier;

QTemporaryDir* configHome = nullptr;

const QString mediaKeys = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString customSchema = mediaKeys + QStringLiteral(".custom-keybinding:");

QString gsettings(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("gsettings"), arguments);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(GnomeAccelerators, WrittenAndReadAsGnomeDoes)
{
    const struct {
        QKeyCombination combination;
        QString written;
    } cases[] = {
        {QKeyCombination(Alt, Qt::Key_Space), "<Alt>space"},
        {QKeyCombination(Meta | Alt, Qt::Key_B), "<Super><Alt>b"},
        {QKeyCombination(Ctrl | Shift, Qt::Key_F5), "<Control><Shift>F5"},
        {QKeyCombination(Meta, Qt::Key_Period), "<Super>period"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(GnomeCustomKeybinding::acceleratorOf(each.combination), each.written);
        EXPECT_EQ(GnomeCustomKeybinding::combinationOf(each.written), each.combination) << qPrintable(each.written);
    }
    // GNOME's other spellings of the same keys.
    const struct {
        QString text;
        std::optional<QKeyCombination> read;
    } readings[] = {
        {"<Primary><Alt>t", QKeyCombination(Ctrl | Alt, Qt::Key_T)},
        {"<Ctrl><Mod1>T", QKeyCombination(Ctrl | Alt, Qt::Key_T)},
        {"<Super>Space", QKeyCombination(Meta, Qt::Key_Space)},
        {"", std::nullopt},
        {"<Alt>", std::nullopt},
        {"<Hyper>b", std::nullopt},
        {"XF86AudioMute", std::nullopt},
        {"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/", std::nullopt},
    };
    for (const auto& each : readings)
        EXPECT_EQ(GnomeCustomKeybinding::combinationOf(each.text), each.read) << qPrintable(each.text);
}

// The command GNOME runs at each press names this program wherever it lies: a folder
// with a quote, spaces, "$(…)", a backtick, "%" codes or a line feed in its name runs
// this program with --toggle, and nothing else — launched through GLib as
// gsd-media-keys launches a custom shortcut's command.
TEST(GnomeCustomKeybinding, TheCommandRunsThisProgramWhateverItsPath)
{
    const QTemporaryDir dir;
    const QString record = dir.filePath("record");
    const char* folders[] = {"it's mine", "two  spaces", "$(touch pwned)", "`touch pwned`", "100%f %k %c %%", "line\nfeed", "back\\slash \"q\""};
    for (const char* folder : folders) {
        const QString path = dir.filePath(QString::fromUtf8(folder)) + "/lampstride";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << folder;
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" + record + "'\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(record);

        const QString command = GnomeCustomKeybinding::commandLine(path, {"--toggle"});
        GError* error = nullptr;
        GAppInfo* info = g_app_info_create_from_commandline(command.toUtf8().constData(), "lampstride", G_APP_INFO_CREATE_NONE, &error);
        ASSERT_TRUE(info) << folder << ": " << (error ? error->message : "");
        EXPECT_TRUE(g_app_info_launch(info, nullptr, nullptr, &error)) << folder << ": " << (error ? error->message : "");
        g_object_unref(info);
        if (error)
            g_error_free(error);
        QByteArray recorded;
        EXPECT_TRUE(waitUntil([&] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) && !(recorded = file.readAll()).isEmpty();
        }, 5000)) << folder << ": the program ran";
        EXPECT_EQ(recorded, path.toUtf8() + '\0' + "--toggle" + '\0') << folder;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned"))) << "no other command ran";
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned"))) << "no other command ran";
}

TEST(GnomeCustomKeybinding, WrittenBesideTheUsersOwnAndTakenBackWhole)
{
    ASSERT_TRUE(GnomeCustomKeybinding::isOffered()) << "GNOME's schema for custom shortcuts is installed";
    // The user's own custom shortcut, and GNOME's window menu on Alt+Space as it ships.
    const QString usersPath = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/");
    gsettings({"set", customSchema + usersPath, "binding", "<Super>t"});
    gsettings({"set", customSchema + usersPath, "command", "gnome-terminal"});
    gsettings({"set", mediaKeys, "custom-keybindings", "['" + usersPath + "']"});
    ASSERT_EQ(gsettings({"get", mediaKeys, "custom-keybindings"}), "['" + usersPath + "']");
    ASSERT_EQ(gsettings({"get", "org.gnome.desktop.wm.keybindings", "activate-window-menu"}), "['<Alt>space']");

    GnomeCustomKeybinding binding(QStringLiteral("'/opt/Lampstride Test/lampstride' --toggle"));
    EXPECT_EQ(binding.grab(QKeyCombination(Alt, Qt::Key_Space)), KeyGrabber::Result::Taken) << "the window menu's";
    EXPECT_EQ(binding.grab(QKeyCombination(Meta, Qt::Key_T)), KeyGrabber::Result::Taken) << "the user's own";
    EXPECT_EQ(gsettings({"get", mediaKeys, "custom-keybindings"}), "['" + usersPath + "']") << "nothing written";

    const QKeyCombination metaAltB(Meta | Alt, Qt::Key_B);
    ASSERT_EQ(binding.grab(metaAltB), KeyGrabber::Result::Grabbed);
    const QString ours = GnomeCustomKeybinding::bindingPath;
    EXPECT_EQ(gsettings({"get", mediaKeys, "custom-keybindings"}), "['" + usersPath + "', '" + ours + "']");
    EXPECT_EQ(gsettings({"get", customSchema + ours, "binding"}), "'<Super><Alt>b'");
    EXPECT_EQ(gsettings({"get", customSchema + ours, "command"}), "\"'/opt/Lampstride Test/lampstride' --toggle\"");
    EXPECT_FALSE(binding.isTakenElsewhere(metaAltB)) << "the program's own binding is not another's";

    binding.ungrab(QKeyCombination(Ctrl, Qt::Key_B));
    EXPECT_EQ(gsettings({"get", customSchema + ours, "binding"}), "'<Super><Alt>b'") << "not ours to remove";
    binding.ungrab(metaAltB);
    EXPECT_EQ(gsettings({"get", mediaKeys, "custom-keybindings"}), "['" + usersPath + "']");
    EXPECT_EQ(gsettings({"get", customSchema + ours, "binding"}), "''");
    EXPECT_EQ(gsettings({"get", customSchema + usersPath, "binding"}), "'<Super>t'") << "the user's own untouched";
}

int main(int argc, char** argv)
{
    // dconf in a private folder on a private bus, before anything reads GSettings.
    QTemporaryDir home;
    configHome = &home;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qunsetenv("GSETTINGS_BACKEND");
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    if (!bus.waitForReadyRead(5000)) {
        std::fprintf(stderr, "no private session bus: %s\n", qPrintable(bus.errorString()));
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // GIO's session connection ends the process when its bus goes away: not this time.
    if (GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(session, FALSE);
        g_object_unref(session);
    }
    bus.kill();
    bus.waitForFinished(3000);
    return result;
}
