// The desktop's "reduce animations", read as each desktop keeps it: the XSETTINGS blob
// of Xfce, MATE and Cinnamon (both byte orders, among other settings, or broken), KDE's
// kdeglobals and GNOME's GSettings.

#include "Desktop/ReducedMotion.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// An XSETTINGS property as a manager publishes it: (name, integer) or (name, string).
QByteArray xsettings(bool bigEndian, const QList<std::pair<QByteArray, QVariant>>& settings)
{
    QByteArray out;
    // The length is passed to append because the two bytes are raw data with no terminating zero
    // and may themselves be zero.
    const auto u16 = [&](quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto u32 = [&](quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 4);
    };
    // Counts from the start of the blob, which works because every field group begins on a
    // multiple of four. The outer % 4 makes an aligned length add nothing instead of four bytes.
    // "Net/ThemeName" as the first name ends at byte 29, so three zeros bring it to 32.
    const auto pad = [&] { out.append((4 - out.size() % 4) % 4, '\0'); };
    // The first byte tells the reader the byte order of every number after it, so it has to come
    // before the serial and the count.
    out.append(char(bigEndian ? 1 : 0)).append(3, '\0');
    u32(7);  // serial
    u32(quint32(settings.size()));
    for (const auto& [name, value] : settings) {
        // Only a QString is written as text. A QByteArray value would take the integer branch and
        // be stored as its toInt().
        const bool text = value.typeId() == QMetaType::QString;
        out.append(char(text ? 1 : 0)).append('\0');
        u16(quint16(name.size()));
        out.append(name);
        pad();
        u32(0);  // last change
        if (text) {
            // The length field counts UTF-8 bytes without the padding, so the text is encoded
            // before it is measured.
            const QByteArray bytes = value.toString().toUtf8();
            u32(quint32(bytes.size()));
            out.append(bytes);
            pad();
        } else {
            u32(quint32(value.toInt()));
        }
    }
    return out;
}

}  // namespace

TEST(ReducedMotion, XSettingsSayWhetherAnimationsAreOff)
{
    for (const bool big : {false, true}) {
        const QByteArray theme = QByteArrayLiteral("Net/ThemeName");
        const QByteArray animations = QByteArrayLiteral("Net/EnableAnimations");
        // The answer is the inverse of the setting: 0 switches animations off, so motion is
        // reduced. Placed last, the setting is found only if the reader steps over the padded
        // string before it.
        EXPECT_EQ(ReducedMotion::fromXSettings(xsettings(big, {{theme, QStringLiteral("Adwaita")}, {animations, 0}})), true) << big;
        EXPECT_EQ(ReducedMotion::fromXSettings(xsettings(big, {{animations, 1}, {theme, QStringLiteral("Greybird")}})), false) << big;
        EXPECT_EQ(ReducedMotion::fromXSettings(xsettings(big, {{theme, QStringLiteral("x")}})), std::nullopt) << "absent";
        // Broken data: cut anywhere, never read past its end.
        const QByteArray whole = xsettings(big, {{theme, QStringLiteral("Adwaita")}, {animations, 0}});
        // The setting's value fills the last four of the 80 bytes, so every cut from 0 to 79 loses
        // part of it and no answer may come back. With the setting first, a cut inside the theme
        // could still leave it whole.
        for (qsizetype size = 0; size < whole.size(); ++size)
            EXPECT_EQ(ReducedMotion::fromXSettings(whole.left(size)), std::nullopt) << size;
    }
}

TEST(ReducedMotion, KdeGlobalsSayWhetherAnimationsAreOff)
{
    QTemporaryDir dir;
    // A factor of exactly 0 means reduced and 0.5 does not. A missing or non-numeric factor gives
    // no answer, which differs from false.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"[KDE]\nAnimationDurationFactor=0\n", true},
        {"[KDE]\nAnimationDurationFactor=0.5\n", false},
        {"[KDE]\nLookAndFeelPackage=org.kde.breeze.desktop\n", std::nullopt},
        {"[KDE]\nAnimationDurationFactor=fast\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, reduced] : cases) {
        QFile file(dir.filePath("kdeglobals"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Closing flushes the buffered text to disk before fromKdeGlobals() opens the path for
        // itself.
        file.close();
        EXPECT_EQ(ReducedMotion::fromKdeGlobals(file.fileName()), reduced) << text;
    }
    EXPECT_EQ(ReducedMotion::fromKdeGlobals(dir.filePath("missing")), std::nullopt);
}

// GNOME's own switch, through GSettings on the private dconf this binary runs on.
TEST(ReducedMotion, GnomeSaysWhetherAnimationsAreOff)
{
    // execute() waits for the command to end and returns a negative number if it cannot start, so
    // a missing tool also yields false.
    const auto set = [](const char* value) {
        return QProcess::execute(QStringLiteral("gsettings"), {"set", "org.gnome.desktop.interface", "enable-animations", value}) == 0;
    };
    ASSERT_TRUE(set("false")) << "GNOME's schema is installed and dconf takes the setting";
    EXPECT_EQ(ReducedMotion::fromGnome(), true);
    ASSERT_TRUE(set("true"));
    EXPECT_EQ(ReducedMotion::fromGnome(), false);
}

TEST(ReducedMotion, TheDesktopInUseDecidesThenXSettings)
{
    QTemporaryDir dir;
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Set before any call below, since the KDE case looks for kdeglobals in this directory.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QFile file(dir.filePath("kdeglobals"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[KDE]\nAnimationDurationFactor=0\n");
    file.close();
    // Despite its name this reports 1, animations on, the opposite of the kdeglobals above. The
    // two sources disagree, so the result shows which one was used.
    const auto off = [] { return std::optional<QByteArray>(xsettings(false, {{"Net/EnableAnimations", 1}})); };
    EXPECT_TRUE(ReducedMotion::animationsReduced(QStringLiteral("KDE"), off)) << "KDE's own setting first";
    EXPECT_FALSE(ReducedMotion::animationsReduced(QStringLiteral("XFCE"), off)) << "elsewhere XSETTINGS";
    EXPECT_TRUE(ReducedMotion::animationsReduced(
        QStringLiteral("XFCE"), [] { return std::optional<QByteArray>(xsettings(true, {{"Net/EnableAnimations", 0}})); }));
    EXPECT_FALSE(ReducedMotion::animationsReduced(QString(), [] { return std::optional<QByteArray>(); })) << "nothing said: motion";
    qputenv("XDG_CONFIG_HOME", configHome);
}
