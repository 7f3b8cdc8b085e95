// The keys a shortcut and the panel name, whatever layout types with them.

#include "KeyboardLayout.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <map>
#include <set>

namespace {

// Key codes as evdev's plus 8: 16 is the "7" key, 54 the "C" key, 21 the "=" key.
constexpr quint32 sevenKey = 16, cKey = 54, equalKey = 21, f5Key = 71;

// A layout given as the base symbol of each key and the symbols each key types.
class TableLayout final : public KeyboardLayout {
public:
    std::map<quint32, quint32> base;
    std::map<quint32, std::set<quint32>> types;

    quint32 baseKeysym(quint32 keycode) override { return base.count(keycode) ? base.at(keycode) : 0; }
    std::vector<quint32> keycodes(quint32 keysym) override
    {
        std::vector<quint32> found;
        for (const auto& [key, symbols] : types)
            if (symbols.count(keysym))
                found.push_back(key);
        return found;
    }
};

TableLayout usAndUkrainian()
{
    TableLayout layout;
    layout.base = {{sevenKey, XKB_KEY_7}, {cKey, XKB_KEY_c}, {equalKey, XKB_KEY_equal}, {f5Key, XKB_KEY_F5}};
    layout.types = {{sevenKey, {XKB_KEY_7, XKB_KEY_ampersand}}, {cKey, {XKB_KEY_c, XKB_KEY_C, XKB_KEY_Cyrillic_es}}};
    return layout;
}

TableLayout withDeadAcute()
{
    TableLayout layout;
    layout.base = {{200, XKB_KEY_dead_acute}};
    return layout;
}

TableLayout ukrainianAlone()
{
    TableLayout layout;
    layout.base = {{sevenKey, XKB_KEY_7}, {cKey, XKB_KEY_Cyrillic_es}};
    layout.types = {{cKey, {XKB_KEY_Cyrillic_es, XKB_KEY_Cyrillic_ES}}};
    return layout;
}

}  // namespace

TEST(KeyboardLayout, ARecordedKeyIsTheKeysOwnOrItsUsLetter)
{
    struct Case {
        const char* what;
        TableLayout layout;
        int qtKey;
        quint32 keycode;
        std::optional<Qt::Key> expected;
    };
    const Case cases[] = {
        {"Shift+7 is the 7 key, not &", usAndUkrainian(), Qt::Key_Ampersand, sevenKey, Qt::Key_7},
        {"a function key", usAndUkrainian(), Qt::Key_F5, f5Key, Qt::Key_F5},
        {"a Cyrillic letter is the US letter on its key", ukrainianAlone(), 0x0441, cKey, Qt::Key_C},
        {"an unknown layout keeps Qt's key", TableLayout{}, Qt::Key_B, cKey, Qt::Key_B},
        {"an unknown layout: no shortcut from a Cyrillic key", TableLayout{}, 0x0441, cKey, std::nullopt},
        {"a key with a symbol but no shortcut use", withDeadAcute(), Qt::Key_Dead_Acute, 200, std::nullopt},
    };
    for (Case c : cases)
        EXPECT_EQ(c.layout.shortcutKey(c.qtKey, c.keycode), c.expected) << c.what;
}

TEST(KeyboardLayout, KeysAreFoundInTheLayoutElseAtTheirUsPlace)
{
    TableLayout both = usAndUkrainian();
    TableLayout alone = ukrainianAlone();
    EXPECT_EQ(both.keycodesOrUsPosition(XKB_KEY_c), std::vector<quint32>{cKey});
    EXPECT_EQ(both.keycodesOrUsPosition(XKB_KEY_ampersand), std::vector<quint32>{sevenKey});
    // No layout types a Latin C: the key where a US keyboard has it, capital or not.
    EXPECT_EQ(alone.keycodesOrUsPosition(XKB_KEY_c), std::vector<quint32>{cKey});
    EXPECT_EQ(alone.keycodesOrUsPosition(XKB_KEY_C), std::vector<quint32>{cKey});
    // Only letters and digits have a US place to fall back on.
    EXPECT_TRUE(alone.keycodesOrUsPosition(XKB_KEY_equal).empty());
    EXPECT_EQ(KeyboardLayout::usKeysymAt(cKey), quint32(XKB_KEY_c));
    EXPECT_EQ(KeyboardLayout::usKeysymAt(equalKey), 0u);
    EXPECT_EQ(KeyboardLayout::usKeysymAt(0), 0u);
    EXPECT_EQ(KeyboardLayout::usKeysymAt(4000000000u), 0u);
}
