// The desktop portals' clients against a stand-in portal on a private session bus:
// requests and their responses, the restore token that spares the second dialog, a
// refusal, and shortcut presses.

#include "FakePlatform.h"
#include "MemorySettingsStore.h"
#include "QtPrinters.h"
#include "Portal/PortalGlobalShortcuts.h"
#include "Portal/PortalRemoteDesktop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// A private bus with the stand-in portal on it, and this test's own connection to it.
class PortalBus {
public:
    explicit PortalBus(const QStringList& portalArguments = {})
    {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!m_daemon.waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        m_portal.setProcessEnvironment(env);
        m_portal.start(QStringLiteral(LAMPSTRIDE_BIN_DIR "/fake_portal"), portalArguments);
        if (!m_portal.waitForReadyRead(5000) || m_portal.readLine().trimmed() != "ready")
            return;
        static int connections = 0;
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(m_address, QStringLiteral("portal-test-%1").arg(++connections)));
    }
    ~PortalBus()
    {
        m_portal.kill();
        m_portal.waitForFinished(2000);
        m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    bool isUp() const { return m_bus && m_bus->isConnected(); }
    QDBusConnection bus() const { return *m_bus; }

    // What the portal was asked, line by line, waiting until `last` is among them.
    QStringList said(const QString& last, int timeoutMs = 3000)
    {
        // (A line that never comes shows in what is returned: the callers compare it.)
        [[maybe_unused]] const bool came = QTest::qWaitFor([&] {
            m_portal.waitForReadyRead(10);
            while (m_portal.canReadLine())
                m_said.append(QString::fromUtf8(m_portal.readLine()).trimmed());
            return m_said.contains(last);
        }, timeoutMs);
        return m_said;
    }
    void tell(const QByteArray& line) { m_portal.write(line + '\n'); }

private:
    QProcess m_daemon;
    QProcess m_portal;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
    QStringList m_said;
};

}  // namespace

TEST(PortalRemoteDesktop, AskedOnceThenResumedWithTheRestoreToken)
{
    PortalBus portal;
    ASSERT_TRUE(portal.isUp());
    ASSERT_TRUE(PortalRemoteDesktop::isOffered(portal.bus()));
    MemorySettingsStore settings;
    RecordingLogSink log;
    {
        PortalRemoteDesktop typing(portal.bus(), 2, settings, log);
        EXPECT_FALSE(typing.isAvailable());
        typing.requestPermission();  // the tour's permission page asks
        ASSERT_TRUE(QTest::qWaitFor([&] { return typing.state() == PortalRemoteDesktop::State::Started; }, 5000))
            << qPrintable(log.lines.join('\n'));
        EXPECT_EQ(portal.said("RemoteDesktop.Start dialog"),
                  (QStringList{"RemoteDesktop.CreateSession", "RemoteDesktop.SelectDevices types=1 persist=2 token=-",
                               "RemoteDesktop.Start dialog"}));
        EXPECT_EQ(settings.stringValue(PortalRemoteDesktop::restoreTokenKey), "token-1");

        // Ctrl+V by key codes: Control and the V key, whatever the layout types there.
        EXPECT_EQ(typing.postPaste(PasteKeys::CtrlV), std::nullopt);
        const QStringList keys = portal.said("key 29 0");
        EXPECT_EQ(keys.mid(keys.size() - 4), (QStringList{"key 29 1", "key 47 1", "key 47 0", "key 29 0"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !typing.isTyping(); }, 3000));
    }
    // The next start: no dialog, and the new token kept for the one after.
    PortalRemoteDesktop again(portal.bus(), 2, settings, log);
    again.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.isAvailable(); }, 5000));
    const QStringList said = portal.said("RemoteDesktop.Start restored");
    EXPECT_TRUE(said.contains("RemoteDesktop.SelectDevices types=1 persist=2 token=token-1")) << qPrintable(said.join('\n'));
    EXPECT_TRUE(said.contains("RemoteDesktop.Start restored"));
    EXPECT_EQ(settings.stringValue(PortalRemoteDesktop::restoreTokenKey), "token-2");
}

TEST(PortalRemoteDesktop, ARefusalLeavesTheVerseOnTheClipboardAndSaysWhy)
{
    PortalBus portal({"--refuse"});
    ASSERT_TRUE(portal.isUp());
    MemorySettingsStore settings;
    RecordingLogSink log;
    PortalRemoteDesktop typing(portal.bus(), 2, settings, log);
    typing.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing.state() == PortalRemoteDesktop::State::Refused; }, 5000));
    const std::optional<QString> why = typing.postPaste(PasteKeys::CtrlV);
    ASSERT_TRUE(why.has_value());
    EXPECT_TRUE(why->contains("користувач відмовив")) << qPrintable(*why);
    EXPECT_FALSE(settings.contains(PortalRemoteDesktop::restoreTokenKey));
    EXPECT_FALSE(portal.said("key 29 1", 300).contains("key 29 1")) << "nothing typed";

    // Asked once a run: neither the next insertion nor the tour's button brings the
    // dialog back after a no.
    typing.requestPermission();
    typing.start();
    QTest::qWait(200);
    EXPECT_EQ(portal.said("-", 100).count("RemoteDesktop.Start dialog"), 1);
    EXPECT_TRUE(typing.unavailableReason().contains("після перезапуску")) << qPrintable(typing.unavailableReason());
}

// Version 1 of the interface (xdg-desktop-portal 1.16) has no restore token: nothing is
// stored, the program says the desktop will ask again, and asks once this run.
TEST(PortalRemoteDesktop, VersionOneIsAskedOnceARunAndPromisesNothing)
{
    PortalBus portal({"--version", "1"});
    ASSERT_TRUE(portal.isUp());
    ASSERT_EQ(PortalRemoteDesktop::offeredVersion(portal.bus()), 1u);
    MemorySettingsStore settings;
    RecordingLogSink log;
    PortalRemoteDesktop typing(portal.bus(), 1, settings, log);
    EXPECT_FALSE(typing.remembersPermission());
    typing.requestPermission();
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing.isAvailable(); }, 5000));
    EXPECT_TRUE(portal.said("RemoteDesktop.Start dialog").contains("RemoteDesktop.SelectDevices types=1 persist=0 token=-"));
    EXPECT_FALSE(settings.contains(PortalRemoteDesktop::restoreTokenKey));
    EXPECT_TRUE(log.lines.join('\n').contains("до кінця цього запуску")) << qPrintable(log.lines.join('\n'));
    typing.requestPermission();
    QTest::qWait(200);
    EXPECT_EQ(portal.said("-", 100).count("RemoteDesktop.Start dialog"), 1) << "no second dialog in the same run";
}

// The keys of a paste go one at a time, each after the portal answered the one before;
// whatever fails half-way, every key pressed is released, latest first, and V is
// never pressed without Control.
TEST(PortalRemoteDesktop, EveryKeyPressedIsReleasedWhateverFails)
{
    struct Case {
        QStringList portalArguments;
        QStringList keys;  // what the desktop was sent, in order
        bool typed;
        bool sessionStands;
    };
    const Case cases[] = {
        {{}, {"key 29 1", "key 47 1", "key 47 0", "key 29 0"}, true, true},
        {{"--fail-key", "29:1"}, {"key 29 1 failed", "key 29 0"}, false, true},
        {{"--fail-key", "47:1"}, {"key 29 1", "key 47 1 failed", "key 47 0", "key 29 0"}, false, true},
        {{"--fail-key", "47:0"}, {"key 29 1", "key 47 1", "key 47 0 failed", "key 29 0"}, false, true},
        {{"--fail-key", "29:0"}, {"key 29 1", "key 47 1", "key 47 0", "key 29 0 failed"}, false, true},
        // The desktop closed the session after Control went down: its keyboard, and the
        // key, went with it; nothing more is sent.
        {{"--close-after-key", "29:1"}, {"key 29 1", "closed"}, false, false},
    };
    for (const Case& c : cases) {
        const QString name = c.portalArguments.join(' ');
        PortalBus portal(c.portalArguments);
        ASSERT_TRUE(portal.isUp()) << qPrintable(name);
        MemorySettingsStore settings;
        RecordingLogSink log;
        PortalRemoteDesktop typing(portal.bus(), 2, settings, log);
        typing.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return typing.isAvailable(); }, 5000)) << qPrintable(name);
        std::optional<bool> typed;
        QObject::connect(&typing, &PortalRemoteDesktop::pasteFinished, [&](bool ok) { typed = ok; });
        ASSERT_EQ(typing.postPaste(PasteKeys::CtrlV), std::nullopt) << qPrintable(name);
        EXPECT_FALSE(typed.has_value()) << "the keys wait for the focus to settle";
        ASSERT_TRUE(QTest::qWaitFor([&] { return typed.has_value(); }, 5000)) << qPrintable(name);
        QTest::qWait(100);  // anything sent after the end would show here
        QStringList keys = portal.said("-", 100).filter(QRegularExpression("^(key|closed)"));
        EXPECT_EQ(keys, c.keys) << qPrintable(name);
        EXPECT_EQ(*typed, c.typed) << qPrintable(name);
        EXPECT_TRUE(typing.heldKeys().isEmpty()) << qPrintable(name);
        EXPECT_EQ(typing.isAvailable(), c.sessionStands) << qPrintable(name);
    }
}

TEST(PortalRemoteDesktop, TwoPastesInARowDoNotInterleave)
{
    PortalBus portal;
    ASSERT_TRUE(portal.isUp());
    MemorySettingsStore settings;
    RecordingLogSink log;
    PortalRemoteDesktop typing(portal.bus(), 2, settings, log);
    typing.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing.isAvailable(); }, 5000));
    ASSERT_EQ(typing.postPaste(PasteKeys::CtrlV), std::nullopt);
    ASSERT_EQ(typing.postPaste(PasteKeys::CtrlV), std::nullopt);
    // The insertion restores the clipboard only once every key is out.
    bool sent = false;
    typing.whenPasteSent([&] { sent = true; });
    EXPECT_FALSE(sent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent; }, 5000));
    EXPECT_FALSE(typing.isTyping());
    const QStringList once{"key 29 1", "key 47 1", "key 47 0", "key 29 0"};
    EXPECT_EQ(portal.said("-", 100).filter("key "), once + once);
    bool sentAtOnce = false;
    typing.whenPasteSent([&] { sentAtOnce = true; });
    EXPECT_TRUE(sentAtOnce) << "nothing under way: at once";
}

// GNOME 48's portal answers a binding that worked with response 2 (an error), its
// results holding the bound shortcut, which fires: the results are what counts.
class PortalGlobalShortcutsBinding : public ::testing::TestWithParam<QStringList> {};

INSTANTIATE_TEST_SUITE_P(Answers, PortalGlobalShortcutsBinding,
                         ::testing::Values(QStringList{}, QStringList{"--bound-as-error"}),
                         [](const auto& info) { return info.param.isEmpty() ? std::string("Success") : std::string("ErrorWithResults"); });

TEST_P(PortalGlobalShortcutsBinding, BindsThePreferredTriggerAndReportsPresses)
{
    PortalBus portal(GetParam());
    ASSERT_TRUE(portal.isUp());
    ASSERT_TRUE(PortalGlobalShortcuts::isOffered(portal.bus()));
    RecordingLogSink log;
    PortalGlobalShortcuts shortcuts(portal.bus(), log);
    QStringList pressed;
    QObject::connect(&shortcuts, &PortalGlobalShortcuts::pressed, [&](const QString& id) { pressed.append(id); });
    std::optional<std::pair<bool, QString>> outcome;
    shortcuts.bind("toggleSearchPanel", "Відкрити або сховати пошук Lampstride",
                   PortalGlobalShortcuts::triggerOf(QKeyCombination(Qt::AltModifier, Qt::Key_Space)),
                   [&](bool bound, const QString& trigger) { outcome = {bound, trigger}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(*outcome, std::pair(true, QString("Alt+Space")));
    EXPECT_TRUE(portal.said("GlobalShortcuts.BindShortcuts toggleSearchPanel preferred=ALT+space")
                    .contains("GlobalShortcuts.BindShortcuts toggleSearchPanel preferred=ALT+space"));

    portal.tell("activate toggleSearchPanel");
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == QStringList{"toggleSearchPanel"}; }, 3000));
}

TEST(PortalGlobalShortcuts, ARefusedBindingAndAPortalWithoutTheInterface)
{
    {
        PortalBus portal({"--refuse"});
        ASSERT_TRUE(portal.isUp());
        RecordingLogSink log;
        PortalGlobalShortcuts shortcuts(portal.bus(), log);
        std::optional<std::pair<bool, QString>> outcome;
        shortcuts.bind("toggleSearchPanel", "…", "ALT+space", [&](bool bound, const QString& why) { outcome = {bound, why}; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
        EXPECT_EQ(*outcome, std::pair(false, QString("користувач не прив’язав комбінацію")));
    }
    PortalBus older({"--without-global-shortcuts"});
    ASSERT_TRUE(older.isUp());
    EXPECT_FALSE(PortalGlobalShortcuts::isOffered(older.bus()));
    EXPECT_TRUE(PortalRemoteDesktop::isOffered(older.bus()));
}

TEST(PortalGlobalShortcuts, TriggersAsThePortalWritesThem)
{
    const std::pair<QKeyCombination, QString> cases[] = {
        {QKeyCombination(Qt::AltModifier, Qt::Key_Space), "ALT+space"},
        {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B), "CTRL+ALT+b"},
        {QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_B), "ALT+LOGO+b"},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F5), "CTRL+SHIFT+F5"},
    };
    for (const auto& [combination, trigger] : cases)
        EXPECT_EQ(PortalGlobalShortcuts::triggerOf(combination), trigger) << qPrintable(trigger);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
