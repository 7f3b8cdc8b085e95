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
        QTest::qWaitFor([&] {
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
        PortalRemoteDesktop typing(portal.bus(), settings, log);
        EXPECT_FALSE(typing.isAvailable());
        typing.requestPermission();  // the tour's permission page asks
        ASSERT_TRUE(QTest::qWaitFor([&] { return typing.state() == PortalRemoteDesktop::State::Started; }, 5000))
            << qPrintable(log.lines.join('\n'));
        EXPECT_EQ(portal.said("RemoteDesktop.Start dialog"),
                  (QStringList{"RemoteDesktop.CreateSession", "RemoteDesktop.SelectDevices types=1 persist=2 token=-",
                               "RemoteDesktop.Start dialog"}));
        EXPECT_EQ(settings.stringValue(PortalRemoteDesktop::restoreTokenKey), "token-1");

        // Ctrl+V by key codes: Control and the V key, whatever the layout types there.
        EXPECT_EQ(typing.postPaste(), std::nullopt);
        const QStringList keys = portal.said("key 29 0");
        EXPECT_EQ(keys.mid(keys.size() - 4), (QStringList{"key 29 1", "key 47 1", "key 47 0", "key 29 0"}));
    }
    // The next start: no dialog, and the new token kept for the one after.
    PortalRemoteDesktop again(portal.bus(), settings, log);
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
    PortalRemoteDesktop typing(portal.bus(), settings, log);
    typing.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return typing.state() == PortalRemoteDesktop::State::Refused; }, 5000));
    const std::optional<QString> why = typing.postPaste();
    ASSERT_TRUE(why.has_value());
    EXPECT_TRUE(why->contains("користувач відмовив")) << qPrintable(*why);
    EXPECT_FALSE(settings.contains(PortalRemoteDesktop::restoreTokenKey));
    EXPECT_FALSE(portal.said("key 29 1", 300).contains("key 29 1")) << "nothing typed";
}

TEST(PortalGlobalShortcuts, BindsThePreferredTriggerAndReportsPresses)
{
    PortalBus portal;
    ASSERT_TRUE(portal.isUp());
    ASSERT_TRUE(PortalGlobalShortcuts::isOffered(portal.bus()));
    RecordingLogSink log;
    PortalGlobalShortcuts shortcuts(portal.bus(), log);
    QStringList pressed;
    shortcuts.onActivated = [&](const QString& id) { pressed.append(id); };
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
