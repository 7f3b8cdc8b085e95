// Text against what it stands on, measured from the colours in use: each of the panel's
// text colours (with its transparency) over the panel's background, the background over
// whatever the desktop shows behind the panel (black to white), and over a selected row;
// the tour's text on its window. At least 4.5:1 everywhere, in the desktop's light
// palette and in a dark one.

#include "QmlModule.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cmath>
#include <memory>

namespace {

// Relative luminance of an opaque sRGB colour.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` with its alpha (times `opacity`) laid over an opaque `under`.
QColor over(const QColor& top, const QColor& under, double opacity = 1.0)
{
    const double a = top.alphaF() * opacity;
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

struct Theme {
    QColor primary, secondary, tertiary, selection, background;
    double panelOpacity = 1.0;
};

Theme themeInUse()
{
    QQmlEngine engine;
    QQmlComponent component(&engine, QmlModule::file(QStringLiteral("Theme.qml")));
    const std::unique_ptr<QObject> theme(component.create());
    if (!theme)
        return {};
    const auto colour = [&](const char* name) { return theme->property(name).value<QColor>(); };
    return {colour("primary"), colour("secondary"), colour("tertiary"), colour("selection"), colour("background"),
            theme->property("panelOpacity").toDouble()};
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return dark;
}

class PanelContrastTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        saved = QGuiApplication::palette();
        if (QByteArray(GetParam()) == "dark")
            QGuiApplication::setPalette(darkPalette());
    }
    void TearDown() override { QGuiApplication::setPalette(saved); }
    QPalette saved;
};

TEST_P(PanelContrastTest, EveryTextStandsOutAtLeastFourAndAHalfToOne)
{
    const Theme theme = themeInUse();
    ASSERT_TRUE(theme.background.isValid() && theme.primary.isValid()) << "Theme.qml loads";
    ASSERT_GT(theme.panelOpacity, 0.0);
    if (QByteArray(GetParam()) == "dark") {
        ASSERT_LT(luminance(theme.background), 0.1) << "the dark palette is in use";
    }

    const QList<std::pair<const char*, QColor>> texts = {
        {"primary", theme.primary}, {"secondary", theme.secondary}, {"tertiary", theme.tertiary}};
    for (const QColor& behind : {QColor(Qt::black), QColor(Qt::white), QColor(0x80, 0x80, 0x80)}) {
        const QColor panel = over(theme.background, behind, theme.panelOpacity);
        const QColor selectedRow = over(theme.selection, panel);
        for (const auto& [role, colour] : texts) {
            const double onPanel = contrast(over(colour, panel), panel);
            std::printf("%s, %s over %s: %.2f\n", GetParam(), role, qPrintable(behind.name()), onPanel);
            EXPECT_GE(onPanel, 4.5) << GetParam() << " " << role << " on the panel over " << qPrintable(behind.name());
            if (role != std::string("tertiary")) {
                const double onRow = contrast(over(colour, selectedRow), selectedRow);
                EXPECT_GE(onRow, 4.5) << GetParam() << " " << role << " on a selected row over " << qPrintable(behind.name());
            }
        }
    }
}

// The tour's words on its window: faded text, the shortcut's warnings (orange, red), the
// confirmations (green) and the links.
TEST_P(PanelContrastTest, TheToursTextStandsOutFromItsWindow)
{
    QQmlEngine engine;
    QmlModule::addTo(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Lampstride\nQtObject { property QtObject style: OnboardingStyle }", QUrl());
    const std::unique_ptr<QObject> holder(component.create());
    ASSERT_TRUE(holder) << qPrintable(component.errorString());
    const auto* style = holder->property("style").value<QObject*>();
    ASSERT_TRUE(style);
    const QColor window = style->property("window").value<QColor>();
    if (QByteArray(GetParam()) == "dark") {
        ASSERT_LT(luminance(window), 0.1) << "the dark palette is in use";
    }
    for (const char* role : {"primary", "secondary", "tertiary", "orange", "red", "success", "accentText"}) {
        const QColor text = over(style->property(role).value<QColor>(), window);
        const double ratio = contrast(text, window);
        std::printf("tour, %s, %s on %s: %.2f\n", GetParam(), role, qPrintable(window.name()), ratio);
        EXPECT_GE(ratio, 4.5) << GetParam() << " " << role;
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PanelContrastTest, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
