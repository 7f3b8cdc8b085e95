// The tour's Qt Quick view, drawn offscreen: every page builds without a QML error,
// springs move as their (response, damping fraction) say, and the tips page cycles
// through its demonstrations on a virtual clock.

#include "BibleSearchService.h"
#include "OnboardingTestRig.h"
#include "QuickOnboardingWindow.h"
#include "FixtureTranslations.h"
#include "QmlModule.h"
#include "QuickItems.h"
#include "Springs.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QPalette>
#include <QScreen>

#include <cmath>

#include <QAnimationDriver>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

ShortcutRecorder::Services recorderServices(OnboardingTestRig& rig)
{
    return {rig.hotkey, [](int key, quint32) -> std::optional<Qt::Key> { return Qt::Key(key); },
            [](QKeyCombination) { return QList<QKeyCombination>{}; }, [] { return QStringLiteral("Openbox"); }, [] {}};
}

// Collects what the QML engine complains about.
QStringList* qmlWarnings = nullptr;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (qmlWarnings && type >= QtWarningMsg)
        qmlWarnings->append(message);
}

class OnboardingViewTest : public ::testing::Test {
protected:
    OnboardingViewTest() : support(recorderServices(rig), OnboardingModel::welcomeLead("Переклад Івана Огієнка"), rig.scheduler)
    {
        qmlWarnings = &warnings;
        previousHandler = qInstallMessageHandler(collectWarnings);
        QmlModule::addTo(*view.engine());
        support.provideFor(*view.engine());
    }
    ~OnboardingViewTest() override
    {
        qInstallMessageHandler(previousHandler);
        qmlWarnings = nullptr;
    }

    QQuickItem* find(const QString& name) { return findItem(view.rootObject(), name); }

    // The tour's view over a started model, on screen; false when it did not load.
    bool showOnboarding(OnboardingModel& model)
    {
        model.start();
        view.setInitialProperties({{"onboarding", QVariant::fromValue(&model)}});
        view.setSource(QmlModule::file("onboarding/OnboardingView.qml"));
        if (view.status() != QQuickView::Ready)
            return false;
        view.show();
        return true;
    }

    OnboardingTestRig rig;
    OnboardingViewSupport support;
    QQuickView view;
    QStringList warnings;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(OnboardingViewTest, EveryPageBuildsAndTheFooterFollowsTheStep)
{
    OnboardingModel model(rig.services(), [] {});
    ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));

    struct Footer {
        bool skip;
        bool back;
        const char* next;
    };
    const Footer footers[] = {
        {false, false, "Почати"}, {true, true, "Далі"}, {true, true, "Далі"},
        {true, true, "Далі"},     {true, true, "Далі"}, {false, true, "Почати користуватися"},
    };
    for (int step = OnboardingModel::Welcome; step <= OnboardingModel::Done; ++step) {
        model.go(step);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        EXPECT_EQ(find("skipButton")->isVisible(), footers[step].skip) << step;
        EXPECT_EQ(find("backButton")->isVisible(), footers[step].back) << step;
        EXPECT_EQ(find("nextButton")->property("text").toString(), footers[step].next) << step;
    }
    model.go(OnboardingModel::Practice);
    model.practiceInserted("«вірш»");
    rig.advance(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("nextButton")->property("glowing").toBool(); }, 1000));
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

// The permission page speaks of the session the program's back ends were chosen for,
// whatever platform Qt was told to use (here: offscreen, as with QT_QPA_PLATFORM=xcb
// in a Wayland session).
// A dark theme chosen while the tour is open shows at once: the window and the pages'
// words take the new palette.
TEST_F(OnboardingViewTest, ThePaletteIsFollowedWhileTheTourIsOpen)
{
    OnboardingModel model(rig.services(), [] {});
    model.start();
    QuickOnboardingWindow window(model, [] {}, QuickOnboardingWindow::Services{recorderServices(rig), nullptr, rig.scheduler});
    window.view()->show();
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QGuiApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.view()->color(), QColor(0x32, 0x32, 0x32)) << "the window";
    QQuickItem* title = findItem(window.view()->rootObject(), "welcomeTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("color").value<QColor>(), QColor(0xee, 0xee, 0xee)) << "the words";
    QGuiApplication::setPalette(before);
}

TEST_F(OnboardingViewTest, ThePermissionPageFollowsTheSessionNotQtsPlatform)
{
    for (const bool wayland : {true, false}) {
        rig.trusted = false;
        support.setDesktopFacts(wayland, true);
        support.setWaylandSession(wayland);
        OnboardingModel model(rig.services(), [] {});
        ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));
        model.go(OnboardingModel::Permission);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        ASSERT_TRUE(find("desktopDialogPicture"));
        EXPECT_EQ(find("desktopDialogPicture")->isVisible(), wayland) << "the portal's dialog pictured: " << wayland;
        EXPECT_EQ(find("openSystemSettingsButton")->property("text").toString(),
                  wayland ? QStringLiteral("Дати дозвіл") : QStringLiteral("Відкрити системні параметри"));
        view.setSource(QUrl());
    }
}

namespace {

// The visible items named `name` under `from`, in order.
QList<QQuickItem*> visibleItemsNamed(QQuickItem* from, const QString& name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : from->childItems()) {
        if (child->objectName() == name && child->isVisible())
            found.append(child);
        found += visibleItemsNamed(child, name);
    }
    return found;
}

}  // namespace

// The dialog pictured is the one this desktop opens: KDE's has Share to press, GNOME's a
// switch to turn on; both a check box to remember where the portal remembers (version 2:
// GNOME 46 and later, Plasma 6) — none on GNOME 43 and Plasma 5.27.
TEST_F(OnboardingViewTest, ThePermissionPagePicturesThisDesktopsDialog)
{
    struct Case {
        const char* desktop;
        bool remembered;
        const char* title;
        int switches;
        bool checkBox;
        const char* lead;
    };
    const Case cases[] = {
        {"KDE", true, "Запит на віддалене керування", 0, true, "Натисніть «Поділитися»"},
        {"KDE", false, "Запит на віддалене керування", 0, false, "Натисніть «Поділитися»"},
        {"GNOME", true, "Віддалений робочий стіл", 1, true, "Увімкніть «Дозволити віддалену взаємодію»"},
        {"GNOME", false, "Віддалений робочий стіл", 1, false, "Увімкніть «Дозволити віддалену взаємодію»"},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1, remembered %2").arg(c.desktop).arg(c.remembered);
        rig.trusted = false;
        support.setDesktopFacts(true, true, c.remembered);
        support.setWaylandSession(true);
        support.setDesktop(c.desktop);
        support.setReduceMotion(true);  // the page in place at once, for its picture
        OnboardingModel model(rig.services(), [] {});
        ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));
        model.go(OnboardingModel::Permission);
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
        ASSERT_TRUE(find("desktopDialogTitle")) << qPrintable(name);
        EXPECT_EQ(find("desktopDialogTitle")->property("text").toString(), c.title) << qPrintable(name);
        EXPECT_EQ(visibleItemsNamed(view.rootObject(), "desktopDialogSwitch").size(), c.switches) << qPrintable(name);
        EXPECT_EQ(visibleItemsNamed(view.rootObject(), "desktopDialogCheckBox").size(), c.checkBox ? 1 : 0) << qPrintable(name);
        bool leadSaysWhatToDo = false;
        for (QQuickItem* item : view.rootObject()->findChildren<QQuickItem*>())
            leadSaysWhatToDo |= item->property("text").toString().contains(c.lead);
        EXPECT_TRUE(leadSaysWhatToDo) << qPrintable(name);
        // The page's last line stays above the footer (72 px), which would hide it.
        QQuickItem* last = find("offlineNote");
        ASSERT_TRUE(last) << qPrintable(name);
        EXPECT_LE(last->mapRectToScene(QRectF(0, 0, last->width(), last->height())).bottom(), view.height() - 72)
            << qPrintable(name);
        view.grabWindow().save(viewScreenshot(QStringLiteral("41-tour-permission-%1%2").arg(c.desktop, c.remembered ? "-remembered" : "")));
        view.setSource(QUrl());
    }
    support.setDesktop(QString());
    support.setReduceMotion(false);
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

// The pages as a user without XTest, without a tray host, after a long verse sees
// them: nothing leaves the page's column, the note shows whole lines ending at the
// revealed end, and the texts say what the user can do.
// The tour fits the screen's free area whatever the scale (the test command runs this at
// 2× too, where the screen is smaller than the tour): the window inside the area, and the
// footer's buttons inside the window, where the keyboard can see what it reaches.
TEST_F(OnboardingViewTest, TheTourFitsTheScreen)
{
    OnboardingModel model(rig.services(), [] {});
    model.start();
    QuickOnboardingWindow window(model, [] {}, QuickOnboardingWindow::Services{recorderServices(rig), nullptr, rig.scheduler});
    window.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.view()));
    const QRect area = window.view()->screen()->availableGeometry();
    std::printf("screen's free area %dx%d, tour %dx%d\n", area.width(), area.height(), window.view()->width(),
                window.view()->height());
    EXPECT_LE(window.view()->width(), area.width());
    EXPECT_LE(window.view()->height(), area.height());
    QTest::qWait(1600);  // the page's entrance
    const QRectF inside(0, 0, window.view()->width(), window.view()->height());
    for (const char* name : {"nextButton", "skipButton"}) {
        QQuickItem* button = findItem(window.view()->rootObject(), name);
        ASSERT_TRUE(button) << name;
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        EXPECT_TRUE(inside.contains(box)) << name << " at " << box.x() << "," << box.y() << " " << box.width() << "×"
                                          << box.height();
    }
    window.view()->grabWindow().save(viewScreenshot(QStringLiteral("39-tour-fits-the-screen")));
}

TEST_F(OnboardingViewTest, PagesStayInsideTheirColumnAndTellTheTruth)
{
    rig.trusted = false;
    support.setDesktopFacts(false, false);
    OnboardingModel model(rig.services(), [] {});
    ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));
    const auto insideColumn = [&](const char* name) {
        QQuickItem* item = find(name);
        if (!item)
            return ::testing::AssertionFailure() << name << " not found";
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (rect.left() < 60 - 0.5 || rect.right() > 660 + 0.5)
            return ::testing::AssertionFailure() << name << " spans " << rect.left() << "–" << rect.right();
        return ::testing::AssertionSuccess();
    };
    const auto shot = [&](const char* name) {
        QTest::qWait(1600);  // the page's entrance
        view.grabWindow().save(viewScreenshot(QString::fromUtf8(name)));
        EXPECT_EQ(blankShapes(&view), QStringList()) << name << ": icons, chips, marks and gradients show";
    };

    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    EXPECT_TRUE(insideColumn("chips"));

    model.go(OnboardingModel::Permission);
    // The row settles once the page's entrance has laid it out; a slow machine takes longer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(insideColumn("permissionRow")); }, 3000));
    EXPECT_FALSE(find("openSystemSettingsButton")->isVisible()) << "nothing to open on X11";
    EXPECT_TRUE(find("withoutPermission")->isVisible());
    shot("31-tour-permission-without-xtest");

    model.go(OnboardingModel::Practice);
    // As long as the longest verses (386 characters); invented text.
    QString verse;
    while (verse.size() < 386)
        verse += QStringLiteral("і написали царським писарям усе, що наказав, кожній країні її письмом. ");
    model.practiceInserted(u'«' + verse.trimmed() + QStringLiteral("» (Естер 8:9)"));
    rig.advance(3000);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    QQuickItem* note = find("noteScroll");
    ASSERT_TRUE(note);
    const qreal line = 24;
    const qreal contentY = note->property("contentY").toReal();
    EXPECT_EQ(std::fmod(note->height(), line), 0) << "whole lines: " << note->height();
    EXPECT_EQ(std::fmod(contentY, line), 0) << "scrolled by whole lines: " << contentY;
    EXPECT_GT(contentY, 0) << "a long verse scrolls";
    const qreal end = note->property("contentHeight").toReal();
    EXPECT_TRUE(contentY + note->height() >= end && contentY + note->height() < end + line) << "its end in sight";
    shot("32-tour-practice-long-verse");

    model.go(OnboardingModel::Done);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    EXPECT_TRUE(find("whereItLives")->property("text").toString().contains("lampstride --settings"));
    shot("33-tour-done-without-tray");
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

// Time for Qt Quick's animations, moved by hand in frames of 16 ms.
class SteppingDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return m_time; }
    void step(int ms)
    {
        // (Animations join the timer in a later turn of the event loop.)
        QCoreApplication::processEvents();
        m_time += ms;
        advance();
    }

private:
    qint64 m_time = 0;
};

// Every page's pictures (the app icon, glyphs, chips, check marks, gradients, the badge)
// draw something at any scale; the runs at 1.5× and 2× run this too.
TEST_F(OnboardingViewTest, EveryPageDrawsItsPictures)
{
    OnboardingModel model(rig.services(), [] {});
    ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));
    for (int step = OnboardingModel::Welcome; step <= OnboardingModel::Done; ++step) {
        model.go(step);
        QTest::qWait(1600);  // the page's entrance
        ASSERT_EQ(model.step(), step);
        EXPECT_EQ(blankShapes(&view), QStringList()) << "page " << step;
        view.grabWindow().save(viewScreenshot(QStringLiteral("37-tour-page-%1").arg(step + 1)));
    }
}

namespace {

double relativeLuminance(QRgb c)
{
    const auto channel = [](int v) {
        const double f = v / 255.0;
        return f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// Words' contrast as drawn: the background is the colour most pixels of the area have,
// the words' colour the pixel that differs most from it in luminance (a glyph's core).
double drawnContrast(const QImage& image, const QRectF& area)
{
    QHash<QRgb, int> counts;
    const QRect pixels = area.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            std::tie(background, most) = std::make_pair(it.key(), it.value());
    const double lb = relativeLuminance(background);
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double lt = relativeLuminance(it.key());
        best = std::max(best, (std::max(lt, lb) + 0.05) / (std::min(lt, lb) + 0.05));
    }
    return best;
}

}  // namespace

// Contrast measured from what is on screen, in a light palette with the accent most
// desktops use (Adwaita's blue), Qt's own light palette and a dark one: the primary
// button's words on its fill, the welcome page's coloured tagline at both ends of its
// gradient, and the last page's "надано".
TEST_F(OnboardingViewTest, WordsStandOutOnScreenInLightAndDark)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette adwaita = saved;
    adwaita.setColor(QPalette::Window, QColor(0xf6, 0xf5, 0xf4));
    adwaita.setColor(QPalette::WindowText, QColor(0x2e, 0x34, 0x36));
    adwaita.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    QPalette dark = saved;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    const std::pair<const char*, QPalette> palettes[] = {{"qt-light", saved}, {"adwaita-light", adwaita}, {"dark", dark}};
    rig.trusted = true;
    for (const auto& [name, palette] : palettes) {
        QGuiApplication::setPalette(palette);
        OnboardingModel model(rig.services(), [] {});
        QQuickView page;
        QmlModule::addTo(*page.engine());
        support.provideFor(*page.engine());
        model.start();
        page.setInitialProperties({{"onboarding", QVariant::fromValue(&model)}});
        page.setSource(QmlModule::file("onboarding/OnboardingView.qml"));
        ASSERT_EQ(page.status(), QQuickView::Ready);
        page.setColor(palette.color(QPalette::Window));
        page.show();
        QTest::qWait(1600);  // the page's entrance
        const auto area = [&](const char* objectName, double from = 0, double to = 1) {
            QQuickItem* item = findItem(page.rootObject(), objectName);
            EXPECT_TRUE(item) << objectName;
            if (!item)
                return QRectF();
            const QRectF box = item->mapRectToScene(QRectF(item->width() * from, 0, item->width() * (to - from), item->height()));
            const qreal ratio = page.devicePixelRatio();
            return QRectF(box.topLeft() * ratio, box.size() * ratio);
        };
        QImage shot = page.grabWindow();
        shot.save(viewScreenshot(QStringLiteral("38-tour-contrast-welcome-%1").arg(name)));
        const std::pair<const char*, QRectF> welcome[] = {
            {"\"Почати\"", area("nextButton")},
            {"tagline, blue end", area("tagline", 0, 0.2)},
            {"tagline, violet end", area("tagline", 0.8, 1)},
        };
        for (const auto& [what, box] : welcome) {
            const double ratio = drawnContrast(shot, box);
            std::printf("%s, %s: %.2f:1\n", name, what, ratio);
            EXPECT_GE(ratio, 4.5) << name << ", " << what;
        }
        model.go(OnboardingModel::Done);
        QTest::qWait(1600);
        shot = page.grabWindow();
        shot.save(viewScreenshot(QStringLiteral("38-tour-contrast-done-%1").arg(name)));
        const double granted = drawnContrast(shot, area("grantedWord"));
        std::printf("%s, \"надано\": %.2f:1\n", name, granted);
        EXPECT_GE(granted, 4.5) << name << ", надано";
    }
    QGuiApplication::setPalette(saved);
}

// With the desktop's "reduce animations" a page's elements are in place at once; without
// it they rise in over half a second.
TEST_F(OnboardingViewTest, ReducedMotionPutsElementsInPlaceAtOnce)
{
    const auto risesInPlace = [&] {
        QList<QQuickItem*> items{view.rootObject()};
        int rises = 0, placed = 0;
        while (!items.isEmpty()) {
            QQuickItem* item = items.takeLast();
            if (QString::fromUtf8(item->metaObject()->className()).startsWith("Rise_QMLTYPE") && item->isVisible()) {
                ++rises;
                placed += item->property("progress").toDouble() == 1.0;
            }
            items += item->childItems();
        }
        return std::make_pair(rises, placed);
    };
    for (const bool reduced : {true, false}) {
        support.setReduceMotion(reduced);
        OnboardingModel model(rig.services(), [] {});
        ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));
        model.go(OnboardingModel::Permission);
        QTest::qWait(60);
        const auto [rises, placed] = risesInPlace();
        ASSERT_GE(rises, 2) << "the page's elements rise in";
        if (reduced)
            EXPECT_EQ(placed, rises) << "all in place at once";
        else
            EXPECT_LT(placed, rises) << "still rising";
        view.setSource(QUrl());
    }
}

TEST_F(OnboardingViewTest, SpringsMoveAsTheirResponseAndDampingSay)
{
    QQmlComponent component(view.engine());
    component.setData(R"(
        import QtQuick
        import Lampstride
        Item {
            property real response
            property real fraction
            property real value: 0
            Behavior on value {
                SpringAnimation { spring: OnboardingKit.spring(response, fraction); damping: OnboardingKit.damping(response, fraction); epsilon: 0.0001 }
            }
        })", QUrl());
    const std::pair<double, double> springs[] = {{0.45, 0.86}, {0.55, 0.8}, {0.4, 0.6}, {0.35, 0.6}, {0.25, 0.5}};
    for (const auto& [response, fraction] : springs) {
        SteppingDriver driver;
        driver.install();
        std::unique_ptr<QObject> item(component.createWithInitialProperties({{"response", response}, {"fraction", fraction}}));
        ASSERT_TRUE(item) << qPrintable(component.errorString());
        item->setProperty("value", 1.0);
        QList<double> values;
        for (int frame = 1; frame <= 90; ++frame) {
            driver.step(16);
            values << item->property("value").toDouble();
        }
        // Where the animation started within its first frame depends on the timer,
        // and its first step is a jump: line the curves up where they pass the
        // middle and compare from there on.
        const auto crossing = [](const std::function<double(double)>& curve) {
            double low = 0, high = 2;
            for (int i = 0; i < 50; ++i)
                (curve((low + high) / 2) < 0.5 ? low : high) = (low + high) / 2;
            return low;
        };
        const auto animated = [&](double t) {
            const double at = std::clamp(t / 0.016, 0.0, double(values.size() - 1));
            const int i = int(at);
            return i + 1 < values.size() ? values[i] + (at - i) * (values[i + 1] - values[i]) : values.last();
        };
        const auto spring = [&](double t) { return t < 0 ? 0.0 : Springs::position(response, fraction, t); };
        const double middle = crossing(animated);
        const double shift = middle - crossing(spring);
        double worst = 0;
        for (int i = int(middle / 0.016) + 1; i < values.size(); ++i)
            worst = std::max(worst, std::abs(values[i] - spring(i * 0.016 - shift)));
        const double peak = *std::max_element(values.begin(), values.end());
        const double peakTime = (values.indexOf(peak)) * 0.016 - shift;

        // It follows the spring's curve, swings over by as much, at the same time,
        // and comes to rest at the target.
        const double damped = 2 * M_PI / response * std::sqrt(1 - fraction * fraction);
        const double overshoot = std::exp(-M_PI * fraction / std::sqrt(1 - fraction * fraction));
        EXPECT_LT(worst, 0.03) << response << "/" << fraction;
        EXPECT_NEAR(peak - 1, overshoot, 0.005) << response << "/" << fraction;
        EXPECT_NEAR(peakTime, M_PI / damped, 0.016) << response << "/" << fraction;
        EXPECT_NEAR(values.last(), 1.0, 0.005) << response << "/" << fraction;
        driver.uninstall();
    }
}

class TipsPageTest : public OnboardingViewTest {
protected:
    void SetUp() override
    {
        view.setInitialProperties({{"onboarding", QVariant::fromValue(&model)}});
        view.setSource(QmlModule::file("onboarding/TipsStep.qml"));
        ASSERT_EQ(view.status(), QQuickView::Ready) << qPrintable(warnings.join('\n'));
        view.resize(720, 468);
        view.show();
    }
    int tip() { return view.rootObject()->property("tip").toInt(); }
    QObject* demo() { return find("demoBox")->property("item").value<QObject*>(); }
    void advance(int ms)
    {
        rig.advance(ms);
        QCoreApplication::processEvents();
    }

    OnboardingModel model{rig.services(), [] {}};
};

// The demonstrations with the shipped Bible's verses, as the program shows them: every
// line fits its box (photographed for a look at each).
TEST_F(OnboardingViewTest, TheTipsPageShowsTheShippedVerses)
{
    auto opened = BibleDatabase::open(QStringLiteral(LAMPSTRIDE_BIN_DIR "/bible.db"));
    ASSERT_TRUE(opened);
    BibleSearchService search(opened.value().get());
    support.setDemoTexts(TipDemoTexts::from(search));
    OnboardingModel model(rig.services(), [] {});
    view.setInitialProperties({{"onboarding", QVariant::fromValue(&model)}});
    view.setSource(QmlModule::file("onboarding/TipsStep.qml"));
    ASSERT_EQ(view.status(), QQuickView::Ready) << qPrintable(warnings.join('\n'));
    view.resize(720, 468);
    view.show();
    const int moments[] = {2500, 6830 - 600, 8070 - 700, 2500};
    for (int tip = 0; tip < 4; ++tip) {
        QMetaObject::invokeMethod(find(QStringLiteral("tab %1").arg(tip)), "clicked");
        rig.advance(moments[tip]);
        QCoreApplication::processEvents();
        QTest::qWait(300);
        view.grabWindow().save(viewScreenshot(QStringLiteral("35-tour-tip-%1-shipped-verses").arg(tip)));
    }
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

TEST_F(TipsPageTest, LeftAloneItCyclesThroughTheTipsFromTheStart)
{
    // Each demonstration's script length, in the order of the tips.
    const int lengths[] = {5530, 6830, 8070, 5080};
    for (int round = 0; round < 5; ++round) {
        const int shown = round % 4;
        EXPECT_EQ(tip(), shown) << round;
        QObject* current = demo();
        advance(lengths[shown] - 1);
        EXPECT_EQ(tip(), shown) << round;
        EXPECT_EQ(demo(), current);
        advance(1);
    }
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

TEST_F(TipsPageTest, ATabChosenStopsTheRotationThereAndTheSelectedTabChangesNothing)
{
    advance(1000);
    QObject* running = demo();
    ASSERT_TRUE(find("tab 0"));
    QMetaObject::invokeMethod(find("tab 0"), "clicked");
    EXPECT_EQ(demo(), running) << "the selected tab keeps its demonstration";

    QMetaObject::invokeMethod(find("tab 2"), "clicked");
    EXPECT_EQ(tip(), 2);
    // The explanation beside it fades over to the chosen tip (Qt Quick's own clock).
    QObject* info = find("tipInfo");
    ASSERT_TRUE(info);
    EXPECT_TRUE(QTest::qWaitFor([&] { return info->property("shownTip").toInt() == 2; }, 2000))
        << "the explanation shows tip " << info->property("shownTip").toInt();
    // The interrupted search would have ended 4.53 s from now; it never does. The chosen
    // tip's demonstration plays again when it ends, and the tabs no longer turn.
    advance(5000);
    EXPECT_EQ(tip(), 2);
    int loads = 0;
    QObject::connect(qobject_cast<QQuickItem*>(find("demoBox")), &QQuickItem::childrenChanged, [&] { ++loads; });
    advance(8070 - 5000);
    EXPECT_EQ(tip(), 2) << "a choice stops the rotation";
    EXPECT_GT(loads, 0) << "its demonstration starts again";
    advance(8070);
    EXPECT_EQ(tip(), 2);
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}

}  // namespace

// A program built without a translation: the welcome page offers the modules found on
// the computer in place of its chips; one added there is named by the lead at once.
TEST_F(OnboardingViewTest, WithoutATranslationTheWelcomePageOffersOne)
{
    TranslationsRig translations(false, {});
    translations.importer.modules = {{"engFAKE", "Fake English Bible", "en"}};
    support.setTranslations(translations.model.get());
    OnboardingModel model(rig.services(), [] {});
    ASSERT_TRUE(showOnboarding(model)) << qPrintable(warnings.join('\n'));
    QTest::qWait(1600);  // the page's entrance
    ASSERT_TRUE(find("welcomeTranslations"));
    EXPECT_TRUE(find("welcomeTranslations")->isVisible());
    EXPECT_FALSE(find("chips")->isVisible());
    ASSERT_TRUE(find("moduleList"));
    EXPECT_EQ(find("moduleList")->property("count").toInt(), 1);
    EXPECT_TRUE(support.welcomeLead().contains("з Біблії")) << qPrintable(support.welcomeLead());
    view.grabWindow().save(viewScreenshot(QStringLiteral("34-tour-welcome-without-translation")));

    QMetaObject::invokeMethod(find("import_engFAKE"), "clicked");
    EXPECT_EQ(translations.service.currentId(), "engFAKE");
    EXPECT_TRUE(support.welcomeLead().contains("з перекладу «Imported engFAKE»")) << qPrintable(support.welcomeLead());
    EXPECT_EQ(find("importStatus")->property("text").toString(), "«Imported engFAKE»: 40 віршів") << "how it went stays";
    EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join('\n'));
}
