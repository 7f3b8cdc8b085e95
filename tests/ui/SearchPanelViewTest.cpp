// The panel's Qt Quick view, drawn offscreen over a fixture database: what each
// outcome shows, the rows' previews and marks, clicks, the format menu and dragging.

#include "FakePlatform.h"
#include "FixturePanelServices.h"
#include "QuickPanelWindow.h"
#include "QuickRenderer.h"
#include "RecordingInsertion.h"
#include "SearchPanelController.h"

#include "QtPrinters.h"

#include "QuickItems.h"

#include "VirtualDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QStyleHints>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

class SearchPanelViewTest : public ::testing::Test, protected FixturePanelServices {
protected:
    SearchPanelViewTest() : windows(clock)
    {
        controller = std::make_unique<SearchPanelController>(
            panelServices(),
            SearchPanelController::Services{
                windows, clock, log, preferences,
                [this](SearchPanelController& owner) {
                    auto window = std::make_unique<QuickPanelWindow>(owner, nullptr, true);
                    quick = window.get();
                    return window;
                },
                insertion, [](const QString&) { return false; }, nullptr});
        controller->show();
        settle();
    }

    // The answer to what was typed is shown and the view laid out around it.
    void settle()
    {
        controller->state().settle();
        QCoreApplication::processEvents();  // what the window system has said (moves, exposure)
        ASSERT_TRUE(QQuickTest::qWaitForPolish(quick->view()));
    }

    void type(const QString& query)
    {
        controller->state().setQuery(query);
        settle();
    }

    // Keys typed into the panel, one character each, as a keyboard sends them.
    void typeKeys(const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(quick->view(), &press);
            QCoreApplication::sendEvent(quick->view(), &release);
        }
    }

    QQuickItem* root() const { return quick->view()->rootObject(); }
    QQuickItem* item(const QString& name) const { return findItem(root(), name); }
    bool shown(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QString text(const QString& name) const { return item(name) ? item(name)->property("text").toString() : QString(); }

    // The result row delegates that exist now, by index.
    QMap<int, QQuickItem*> rows() const
    {
        QMap<int, QQuickItem*> result;
        QQuickItem* list = item("resultsList");
        if (!list)
            return result;
        for (int i = 0; i < list->property("count").toInt(); ++i) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
            if (row)
                result.insert(i, row);
        }
        return result;
    }

    void click(QQuickItem* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPointF at = {})
    {
        const QPointF local = at.isNull() ? QPointF(target->width() / 2, std::min(target->height() / 2, 20.0)) : at;
        QTest::mouseClick(quick->view(), Qt::LeftButton, modifiers, target->mapToScene(local).toPoint());
    }

    FakeScheduler clock;
    FakeWindowSystem windows;
    RecordingLogSink log;
    QuickPanelWindow* quick = nullptr;
    RecordingInsertion insertion;
    QStringList inserted() const
    {
        QStringList texts;
        for (const auto& [text, target] : insertion.inserted)
            texts.append(text);
        return texts;
    }
    std::unique_ptr<SearchPanelController> controller;
};

}  // namespace

TEST_F(SearchPanelViewTest, WhatEachOutcomeShows)
{
    // Idle: the search row alone.
    EXPECT_FALSE(shown("sectionDivider"));
    EXPECT_FALSE(shown("count"));
    EXPECT_EQ(item("queryHint")->property("text").toString(), "Введіть біблійне посилання чи слово…");
    EXPECT_TRUE(item("queryHint")->isVisible());
    const qreal searchRowOnly = root()->implicitHeight();

    type("зебра");
    EXPECT_TRUE(shown("sectionDivider"));
    EXPECT_EQ(text("message"), "Нічого не знайдено");
    EXPECT_FALSE(shown("count"));
    EXPECT_GT(root()->implicitHeight(), searchRowOnly);

    type("любов");
    EXPECT_TRUE(shown("count"));
    EXPECT_EQ(text("count"), "3");
    EXPECT_TRUE(shown("resultsList"));
    controller->state().enterContext();
    settle();
    EXPECT_FALSE(shown("count")) << "hidden in the chapter view";
    EXPECT_TRUE(shown("chapterList"));
    controller->state().exitContext();
    settle();
    EXPECT_TRUE(shown("count"));

    type("");
    EXPECT_FALSE(shown("sectionDivider"));
    EXPECT_EQ(root()->implicitHeight(), searchRowOnly);
}

TEST_F(SearchPanelViewTest, RowsShowPreviewsHintsAndTheOtherFormsDivider)
{
    type("любов");
    QMap<int, QQuickItem*> shownRows = rows();
    ASSERT_EQ(shownRows.size(), 3);
    EXPECT_FALSE(shownRows[0]->property("startsOtherWordForms").toBool());
    EXPECT_FALSE(shownRows[1]->property("startsOtherWordForms").toBool());
    EXPECT_TRUE(shownRows[2]->property("startsOtherWordForms").toBool()) << "one divider, before the first other form";
    EXPECT_TRUE(shownRows[0]->property("shownPreview").toString().contains("<b><font color="));
    EXPECT_TRUE(shownRows[2]->property("shownPreview").toString().contains(">любові</font></b>"));
    // (README's picture of the panel, from the invented verses.)
    quick->view()->grabWindow().save(viewScreenshot(QStringLiteral("00-word-search-fixture")));
    EXPECT_EQ(blankShapes(quick->view()), QStringList()) << "the book icon and the row's chevron show";

    type("пс 23");
    shownRows = rows();
    ASSERT_EQ(shownRows.size(), 1);
    EXPECT_EQ(shownRows[0]->property("hint").toString(), "…ще 5 — → відкрити весь розділ");
    EXPECT_EQ(shownRows[0]->property("preview").toString(), "Пісня пастуха про зелені пасовища.");

    type("ів 3:1-2");
    shownRows = rows();
    EXPECT_EQ(shownRows[0]->property("preview").toString(),
              "1 Ісус говорив до учнів біля моря. 2 Бог є любов, казав він, і любові вистачить усім.");
    EXPECT_EQ(shownRows[0]->property("hint").toString(), "");
}

// The last row selected, at the panel's bottom: its selection stays inside the panel's
// rounded corners (photographed at every scale the test command runs; at 2× the square
// corners of a full-width selection stuck out of them). Just inside the bottom edge, at
// the corner's start, the selection's colour does not reach the panel's side.
TEST_F(SearchPanelViewTest, TheSelectionStaysInsideTheRoundedCorners)
{
    type("любов");
    ASSERT_EQ(rows().size(), 3);
    controller->state().moveSelection(1, false);
    controller->state().moveSelection(1, false);
    ASSERT_EQ(controller->state().selectedIndex(), 2);
    QQuickItem* last = rows()[2];
    QCoreApplication::processEvents();
    const QImage shot = quick->view()->grabWindow();
    shot.save(viewScreenshot(QStringLiteral("00-last-row-selected")));
    const qreal ratio = quick->view()->devicePixelRatio();
    const QRectF row = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
    // A row's left end, 3 logical pixels in: the panel's background, not the selection.
    const QColor side = shot.pixelColor(QPointF((row.left() + 3) * ratio, (row.bottom() - 2) * ratio).toPoint());
    const QColor middle = shot.pixelColor(QPointF(row.center().x() * ratio, (row.bottom() - 2) * ratio).toPoint());
    EXPECT_NE(side, middle) << "the selection reaches the panel's side";
}

// Typing on: a row shown again for the longer query (its delegate reused, its text the
// same) is marked for that query, not for the one before it.
TEST_F(SearchPanelViewTest, TheBoldWordFollowsTheQueryTheRowsWereFoundFor)
{
    type("зелені пасовища");
    ASSERT_EQ(rows().size(), 1);
    const QString fresh = rows()[0]->property("shownPreview").toString();
    type("");
    type("зелені");
    ASSERT_EQ(rows().size(), 1);
    const QString shorter = rows()[0]->property("shownPreview").toString();
    ASSERT_NE(shorter, fresh) << "the two queries mark the verse differently";
    type("зелені пасовища");
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0]->property("shownPreview").toString(), fresh) << "marked for both words, not the first alone";
}

TEST_F(SearchPanelViewTest, TheChevronHidesWhileSeveralRowsAreSelected)
{
    type("ів 3:");
    EXPECT_TRUE(rows()[0]->property("chevronShown").toBool());
    EXPECT_FALSE(rows()[1]->property("chevronShown").toBool());
    controller->state().moveSelection(1, true);
    settle();
    EXPECT_FALSE(rows()[1]->property("chevronShown").toBool());
}

TEST_F(SearchPanelViewTest, ClicksSelectExtendAndOpenTheChapter)
{
    type("ів 3:");
    click(rows()[2]);
    EXPECT_EQ(controller->state().selectedIndex(), 2);
    EXPECT_FALSE(controller->state().hasContext());
    click(rows()[4], Qt::ShiftModifier);
    EXPECT_EQ(controller->state().selectedRange(), std::make_pair(2, 4)) << "Shift+click extends";
    click(rows()[4]);
    EXPECT_EQ(controller->state().selectedRange(), std::make_pair(4, 4));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    click(rows()[4]);
    EXPECT_FALSE(controller->state().hasContext()) << "not before the double-click time is over";
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->state().hasContext(); },
                                QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1000))
        << "a second click on the selected verse opens its chapter";
    click(item("chapterHeader"));
    EXPECT_FALSE(controller->state().hasContext());
}

TEST_F(SearchPanelViewTest, DoubleClickInsertsAndNeverLeavesAChapterOpen)
{
    type("ів 3:");
    QQuickItem* row = rows()[3];
    const QPoint at = row->mapToScene(QPointF(row->width() / 2, 20)).toPoint();
    QTest::mouseDClick(quick->view(), Qt::LeftButton, Qt::NoModifier, at);
    // (Past the double-click time: a chapter the first click might open would be open by now.)
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    ASSERT_EQ(inserted().size(), 1);
    EXPECT_EQ(inserted()[0], "«Хто любить, той світло несе у світ» (Івана 3:4)");
    EXPECT_FALSE(controller->state().hasContext());
}

// Arrows with Ctrl, Alt or Meta are the field's; with a chapter open the hidden rows
// behind it must not move either.
TEST_F(SearchPanelViewTest, ArrowsWithCtrlAltOrMetaLeaveTheRowsAlone)
{
    const Qt::KeyboardModifiers modifiers[] = {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier};
    for (bool inChapter : {false, true}) {
        type("ів 3:");
        controller->state().moveSelection(2, false);
        if (inChapter) {
            ASSERT_TRUE(controller->state().enterContext());
        }
        settle();
        item("queryField")->forceActiveFocus();
        for (Qt::KeyboardModifiers m : modifiers) {
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
                QTest::keyClick(quick->view(), key, m);
                EXPECT_EQ(controller->state().selectedIndex(), 2) << "chapter " << inChapter << " modifiers " << m.toInt();
                if (inChapter) {
                    EXPECT_EQ(controller->state().context()->cursor, 2) << "modifiers " << m.toInt();
                }
            }
        }
        controller->state().exitContext();
    }
}

// Verse after verse: the panel reopened within the 10 s keeps its query, selected whole,
// so the next reference typed replaces it instead of being glued to it; → keeps it.
TEST_F(SearchPanelViewTest, AKeptQueryOpensSelectedSoTypingReplacesIt)
{
    for (const bool replace : {true, false}) {
        type("ів 3:16");
        item("queryField")->forceActiveFocus();
        QTest::keyClick(quick->view(), Qt::Key_Return);
        controller->hide();
        settle();
        controller->show();
        settle();
        ASSERT_EQ(controller->state().query(), "ів 3:16") << "kept";
        item("queryField")->forceActiveFocus();
        EXPECT_EQ(item("queryField")->property("selectedText").toString(), "ів 3:16") << "selected whole";
        if (replace) {
            typeKeys("1 Кор 13:4");
            EXPECT_EQ(controller->state().query(), "1 Кор 13:4") << "replaced, not glued";
        } else {
            QTest::keyClick(quick->view(), Qt::Key_Right);
            typeKeys("-18");
            EXPECT_EQ(controller->state().query(), "ів 3:16-18") << "→ keeps it";
        }
    }
}

TEST_F(SearchPanelViewTest, ReturnAndEscape)
{
    type("ів 3:2");
    item("queryField")->forceActiveFocus();
    QTest::keyClick(quick->view(), Qt::Key_Return);
    EXPECT_EQ(inserted(), QStringList{"«Бог є любов, казав він, і любові вистачить усім» (Івана 3:2)"});

    controller->show();
    type("пс 23");
    controller->state().enterContext();
    item("queryField")->forceActiveFocus();
    QTest::keyClick(quick->view(), Qt::Key_Escape);
    EXPECT_FALSE(controller->state().hasContext()) << "Escape leaves the chapter first";
    EXPECT_EQ(controller->state().query(), "пс 23");
    QTest::keyClick(quick->view(), Qt::Key_Escape);
    EXPECT_EQ(controller->state().query(), "");
}

TEST_F(SearchPanelViewTest, FormatMenuAndBadge)
{
    EXPECT_FALSE(shown("badge"));
    preferences.setIncludeVerseNumbers(true);
    settle();
    EXPECT_TRUE(shown("badge"));
    click(item("bookIcon"));
    ASSERT_TRUE(shown("formatMenu"));
    QQuickItem* withNumbers = item("menuItem:З номерами віршів");
    QQuickItem* without = item("menuItem:Без номерів віршів");
    ASSERT_TRUE(withNumbers && without);
    EXPECT_TRUE(withNumbers->property("checked").toBool());
    EXPECT_FALSE(without->property("checked").toBool());
    EXPECT_GE(root()->implicitHeight(), item("formatMenu")->y() + item("formatMenu")->height())
        << "the window grows to hold the menu";
    click(without);
    EXPECT_FALSE(preferences.includeVerseNumbers());
    EXPECT_FALSE(shown("badge"));
    EXPECT_FALSE(shown("formatMenu"));
    EXPECT_TRUE(item("queryField")->hasActiveFocus()) << "the caret is back in the field";

    // Escape closes an open menu and nothing else.
    type("ів 3:2");
    click(item("bookIcon"));
    ASSERT_TRUE(shown("formatMenu"));
    QTest::keyClick(quick->view(), Qt::Key_Escape);
    EXPECT_FALSE(shown("formatMenu"));
    EXPECT_EQ(controller->state().query(), "ів 3:2");
}

// The panel moves by its book icon and by its background alike; a move made by the
// window manager counts as the user's too.
class SearchPanelDragTest : public SearchPanelViewTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Where the drag starts: the icon's middle, or the panel's background left of it.
    QPoint grip() const
    {
        if (QString(GetParam()) == "background")
            return QPoint(8, 30);
        QQuickItem* icon = item("bookIcon");
        return icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2)).toPoint();
    }
};

TEST_P(SearchPanelDragTest, DraggingMovesThePanel)
{
    QQuickView* view = quick->view();
    const QPoint origin = view->position();
    const QPoint at = grip();
    QCursor::setPos(view->mapToGlobal(at));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 1; step <= 4; ++step) {
        QCursor::setPos(view->mapToGlobal(at) + QPoint(25 * step, 0) - (view->position() - origin));
        QTest::mouseMove(view, at + QPoint(25 * step, 0) - (view->position() - origin));
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at + QPoint(100, 0) - (view->position() - origin));
    EXPECT_EQ(view->position(), origin + QPoint(100, 0));
    EXPECT_TRUE(controller->userHasRepositioned());
    EXPECT_FALSE(shown("formatMenu")) << "a drag is not a click";
}

INSTANTIATE_TEST_SUITE_P(Grips, SearchPanelDragTest, ::testing::Values("bookIcon", "background"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SearchPanelViewTest, AMoveByTheWindowManagerIsTheUsersMove)
{
    EXPECT_FALSE(controller->userHasRepositioned()) << "centring is not a move by the user";
    quick->view()->setPosition(quick->view()->position() + QPoint(0, 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->userHasRepositioned(); }, 2000));
    EXPECT_TRUE(log.lines.contains("panel/default: Панель пересунуто — далі вона з’являтиметься там, де її залишили"))
        << log.lines.join('\n').toStdString();
}

int main(int argc, char** argv)
{
    // Offscreen, unless a GTK theme is asked for: Qt's GTK theme needs an X server, and
    // gives its palette (the one users of that theme get) from the start.
    std::unique_ptr<VirtualDesktop> themed;
    if (const QByteArray theme = qgetenv("LAMPSTRIDE_TEST_GTK_THEME"); !theme.isEmpty()) {
        themed = std::make_unique<VirtualDesktop>(VirtualDesktop::Options{});
        if (!themed->isRunning()) {
            std::fprintf(stderr, "no X server for the GTK theme: %s\n", qPrintable(themed->error()));
            return 1;
        }
        themed->enter();
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
        qputenv("GTK_THEME", theme);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QuickRenderer::chooseDefault();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
