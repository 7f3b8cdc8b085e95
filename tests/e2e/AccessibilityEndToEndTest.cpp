// The program as a screen reader meets it: a private X server with openbox and the
// Ukrainian layout, a private session bus with the accessibility bus on it
// (at-spi-bus-launcher) switched on as a running screen reader switches it on
// (org.a11y.Status.IsEnabled), and the program read through that bus with the same
// client library Orca uses (pyatspi, in tests/a11y/atspi_reader.py).

#include "BibleSource.h"
#include "DesktopProcess.h"
#include "ProgramOutput.h"
#include "VirtualDesktop.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace {

const QString binDir = QStringLiteral(LAMPSTRIDE_BIN_DIR);
const QString reader = QStringLiteral(LAMPSTRIDE_ATSPI_READER);

QString verse(const char* code, int chapter, int number)
{
    return sourceVerse(QStringLiteral(LAMPSTRIDE_BIBLE_TSV), code, chapter, number);
}

// One object of the tree as the reader gives it.
struct Node {
    int depth = 0;
    QString role, name, description;
    QStringList states;
    bool has(const char* state) const { return states.contains(QLatin1String(state)); }
};

QList<Node> parseTree(const QByteArray& out)
{
    QList<Node> nodes;
    for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f.size() >= 5)
            nodes.append({f[0].toInt(), f[1], f[2], f[3], f[4].split(u',', Qt::SkipEmptyParts)});
    }
    return nodes;
}

class AccessibilityEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        desktop = new VirtualDesktop({.windowManager = true, .keyboardLayout = "ua,us", .accessibility = true});
    }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(desktop->isRunning()) << qPrintable(desktop->error());
        // Read back: the bus is there and switched on, as for a running screen reader.
        const auto enabled = desktop->run("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                                        "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                                                        "string:IsEnabled"});
        ASSERT_TRUE(enabled.out.contains("boolean true")) << "the accessibility bus is on: " << enabled.out.constData() << enabled.err.constData();
        ASSERT_EQ(desktop->groupsOfKeyV().value(desktop->keyboardGroup()), "Cyrillic_em") << "the Ukrainian layout types";

        QFile settings(desktop->home() + "/config/com.lampstride.Lampstride.ini");
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(firstStart() ? "" : "[General]\ncom.lampstride.onboardingVersionSeen=1\n");
        settings.close();
        app = desktop->start(binDir + "/lampstride", {});
        ASSERT_TRUE(waitUntil([&] {
            log += said.readNew(*app);
            return log.contains("Lampstride готовий");
        }, 15000)) << qPrintable(log);
        // Read back: the program is on the accessibility bus.
        ASSERT_TRUE(waitUntil([&] { return desktop->run("/usr/bin/python3", {reader, "tree", "Lampstride"}).exitCode == 0; }, 10000))
            << "the program is on the accessibility bus";
    }

    void TearDown() override
    {
        if (HasFailure())
            std::fprintf(stderr, "--- the tree:\n%s\n--- lampstride said:\n%s\n", tree().constData(), qPrintable(log));
        if (app) {
            app->kill();
            app->waitForFinished(3000);
        }
    }

    virtual bool firstStart() const { return false; }
    QByteArray tree() const { return desktop->run("/usr/bin/python3", {reader, "tree", "Lampstride"}).out; }
    // The tree once `condition` holds for it (read again until then).
    QList<Node> treeWhen(const std::function<bool(const QList<Node>&)>& condition, int timeoutMs = 5000) const
    {
        QList<Node> nodes;
        waitUntil([&] {
            nodes = parseTree(tree());
            return condition(nodes);
        }, timeoutMs, 200);
        return nodes;
    }
    static const Node* find(const QList<Node>& nodes, const std::function<bool(const Node&)>& match)
    {
        const auto it = std::find_if(nodes.begin(), nodes.end(), match);
        return it == nodes.end() ? nullptr : &*it;
    }

    void key(const QString& keys) { desktop->run("xdotool", QStringList{"key", "--delay", "40"} + keys.split(u' ')); }
    void type(const QString& text) { desktop->run("xdotool", {"type", "--delay", "40", text}); }
    void openPanel()
    {
        ASSERT_EQ(desktop->run(binDir + "/lampstride", {"--toggle"}).exitCode, 0);
        const QList<Node> nodes = treeWhen([](const QList<Node>& n) {
            return find(n, [](const Node& x) { return x.role == "text" && x.has("focused"); }) != nullptr;
        });
        ASSERT_TRUE(find(nodes, [](const Node& x) { return x.role == "text" && x.has("focused"); })) << "the panel's field has the focus";
    }

    static VirtualDesktop* desktop;
    std::unique_ptr<QProcess> app;
    QString log;
    ProgramOutput said;  // what `app` wrote, decoded as one stream
};

VirtualDesktop* AccessibilityEndToEnd::desktop = nullptr;

}  // namespace

// "ів 3:16": the focused field is named, and the found verse is an item of a list, with
// its reference and text, selected.
TEST_F(AccessibilityEndToEnd, TheFieldIsNamedAndTheFoundVerseIsASelectedListItem)
{
    openPanel();
    if (HasFatalFailure())
        return;
    type(QStringLiteral("ів 3:16"));
    const QString john = verse("JHN", 3, 16);
    const QList<Node> nodes = treeWhen([&](const QList<Node>& n) {
        return find(n, [&](const Node& x) { return x.role == "list item" && x.name.contains(john.left(20)); }) != nullptr;
    });
    std::printf("%s\n", tree().constData());
    const Node* field = find(nodes, [](const Node& x) { return x.role == "text" && x.has("focused"); });
    ASSERT_TRUE(field);
    EXPECT_EQ(field->name, "Пошук віршів");
    const Node* list = find(nodes, [](const Node& x) { return x.role == "list"; });
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name, "Знайдені вірші");
    const Node* item = find(nodes, [&](const Node& x) { return x.role == "list item" && x.name.contains(john.left(20)); });
    ASSERT_TRUE(item) << "a list item holds «" << qPrintable(john.left(20)) << "…»";
    EXPECT_TRUE(item->name.startsWith("Івана 3:16. ")) << qPrintable(item->name);
    EXPECT_TRUE(item->has("selected") && item->has("selectable")) << qPrintable(item->states.join(','));
    key("Escape");
}

// A word search: the count reaches the reader as the field's description, and ↓ moves
// the selection and the focus the reader follows, heard as events.
TEST_F(AccessibilityEndToEnd, ArrowsMoveTheSelectionAndTheReaderHearsIt)
{
    openPanel();
    if (HasFatalFailure())
        return;
    auto listener = desktop->start("/usr/bin/python3", {reader, "events", "Lampstride", "6"});
    ASSERT_TRUE(waitUntil([&] { return listener->canReadLine() || listener->waitForReadyRead(50); }, 5000) &&
                listener->readLine().startsWith("listening"));
    type(QStringLiteral("любов"));
    ASSERT_TRUE(waitUntil([&] {
        log += said.readNew(*app);
        return log.contains("рядки для «любов»");
    }, 5000)) << "the verses are in the panel: " << qPrintable(log);
    key("Down");
    QThread::msleep(600);
    key("Down");
    listener->waitForFinished(10000);
    const QString heard = QString::fromUtf8(listener->readAllStandardOutput());
    std::printf("heard:\n%s\n", qPrintable(heard));
    EXPECT_TRUE(heard.contains(QRegularExpression(QStringLiteral("accessible-description\ttext\tПошук віршів\t\\d+\tЗнайдено віршів: \\d+"))))
        << "the count is announced";
    // The reader follows the focus: the first verse, then one more at each ↓.
    QStringList focused;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("state-changed:focused\tlist item\t([^\t]+)\t1")).globalMatch(heard))
        if (!focused.contains(m.captured(1)))
            focused.append(m.captured(1));
    EXPECT_GE(focused.size(), 3) << "each ↓ moves to the next verse, heard by the reader";

    const QList<Node> nodes = parseTree(tree());
    const auto selected = std::count_if(nodes.begin(), nodes.end(), [](const Node& x) { return x.role == "list item" && x.has("selected"); });
    EXPECT_EQ(selected, 1) << "one verse selected";
    key("Escape");
}

// The chapter view is a list too, with the verse the user came from selected; a verse
// that is not there is said as an alert.
TEST_F(AccessibilityEndToEnd, TheChapterViewAndTheMessageAreReadable)
{
    openPanel();
    if (HasFatalFailure())
        return;
    type(QStringLiteral("ів 3:16"));
    treeWhen([](const QList<Node>& n) { return find(n, [](const Node& x) { return x.role == "list item"; }) != nullptr; });
    key("Right");
    QList<Node> nodes = treeWhen([](const QList<Node>& n) {
        return find(n, [](const Node& x) { return x.role == "list" && x.name.startsWith("Івана 3"); }) != nullptr;
    });
    const Node* chapter = find(nodes, [](const Node& x) { return x.role == "list" && x.name.startsWith("Івана 3"); });
    ASSERT_TRUE(chapter) << "the chapter view is a list named by its chapter";
    const Node* chosen = find(nodes, [](const Node& x) { return x.role == "list item" && x.has("selected"); });
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->name.startsWith("16. ")) << qPrintable(chosen->name);
    key("Left");
    key("ctrl+a");
    type(QStringLiteral("ів 3:99"));
    nodes = treeWhen([](const QList<Node>& n) { return find(n, [](const Node& x) { return x.role == "alert"; }) != nullptr; });
    const Node* alert = find(nodes, [](const Node& x) { return x.role == "alert"; });
    ASSERT_TRUE(alert) << "the message is an alert";
    const Node* field = find(nodes, [](const Node& x) { return x.role == "text" && x.name == "Пошук віршів"; });
    ASSERT_TRUE(field);
    EXPECT_EQ(field->description, alert->name) << "and the field's description says it too";
    key("Escape");
}

namespace {

// The roles of what a user operates; each must have a name a reader can say.
QStringList unnamedControls(const QList<Node>& nodes)
{
    static const QStringList controls = {"push button", "toggle button", "check box", "radio button", "combo box",
                                         "text", "page tab", "spin button", "slider", "menu item", "list item"};
    QStringList found;
    QList<const Node*> parents;  // by depth
    for (const Node& node : nodes) {
        parents.resize(node.depth);
        const Node* parent = parents.isEmpty() ? nullptr : parents.last();
        parents.append(&node);
        // (A combo box's own text field is part of the combo box, which carries the name.)
        if (parent && parent->role == "combo box")
            continue;
        if (controls.contains(node.role) && node.has("showing") && node.name.trimmed().isEmpty())
            found.append(node.role + " (" + node.description + ")");
    }
    return found;
}

// A user's first start: the tour opens.
class FirstStartAccessibility : public AccessibilityEndToEnd {
protected:
    bool firstStart() const override { return true; }
};

}  // namespace

// Settings: every control a screen reader can reach has a name.
TEST_F(AccessibilityEndToEnd, EveryControlOfSettingsHasAName)
{
    ASSERT_EQ(desktop->run(binDir + "/lampstride", {"--settings"}).exitCode, 0);
    const QList<Node> nodes = treeWhen([](const QList<Node>& n) {
        return find(n, [](const Node& x) { return x.role == "page tab" && x.name == "Загальні"; }) != nullptr;
    });
    ASSERT_TRUE(find(nodes, [](const Node& x) { return x.role == "page tab" && x.name == "Загальні"; })) << "Settings is open";
    EXPECT_EQ(unnamedControls(nodes), QStringList()) << tree().constData();
    key("Escape");
}

// The tour, page by page with the keyboard alone (Tab to the forward button, Space):
// each page has a named heading a reader can read, and every control a name.
TEST_F(FirstStartAccessibility, EveryPageOfTheTourHasAHeadingAndNamedControls)
{
    // The forward button: the last button of the footer (after Skip and Back).
    const auto forward = [](const QList<Node>& n) -> const Node* {
        const auto it = std::find_if(n.rbegin(), n.rend(), [](const Node& x) { return x.role == "push button" && x.has("showing"); });
        return it == n.rend() || it->name == "Назад" || it->name == "Пропустити" ? nullptr : &*it;
    };
    QStringList headings;
    for (int page = 1; page <= 6; ++page) {
        // The page is there once a heading not seen before shows, beside the forward button.
        const auto newHeading = [&](const QList<Node>& n) {
            return find(n, [&](const Node& x) { return x.role == "heading" && x.has("showing") && !headings.contains(x.name); });
        };
        const QList<Node> nodes = treeWhen([&](const QList<Node>& n) { return forward(n) && newHeading(n); });
        ASSERT_TRUE(forward(nodes)) << "the tour shows page " << page;
        const Node* heading = newHeading(nodes);
        ASSERT_TRUE(heading) << "page " << page << " has a heading of its own";
        EXPECT_FALSE(heading->name.isEmpty());
        headings.append(heading->name);
        EXPECT_EQ(unnamedControls(nodes), QStringList()) << "tour page " << page;
        if (page == 6)
            break;
        // On to the next page by the keyboard alone: Tab until the forward button has
        // the focus (the reader says which), then Space.
        const QString next = forward(nodes)->name;
        desktop->run("xdotool", {"search", "--name", "^Знайомство з Lampstride$", "windowactivate", "--sync"});
        bool pressed = false;
        const auto focusedName = [](const QList<Node>& n) {
            const Node* focused = find(n, [](const Node& x) { return x.has("focused") && x.role != "frame" && x.role != "text"; });
            return focused ? focused->role + "/" + focused->name : QString();
        };
        QString was = focusedName(parseTree(tree()));
        for (int tab = 0; tab < 20 && !pressed; ++tab) {
            key("Tab");
            // The focus read back once it has moved (a reader hears it move).
            QString now;
            waitUntil([&] {
                now = focusedName(parseTree(tree()));
                return !now.isEmpty() && now != was;
            }, 1500, 100);
            was = now;
            if (now == "push button/" + next) {
                key("space");
                pressed = true;
            }
        }
        ASSERT_TRUE(pressed) << "Tab reaches «" << qPrintable(next) << "» on page " << page;
    }
    std::printf("the tour's headings: %s\n", qPrintable(headings.join(" | ")));
}
