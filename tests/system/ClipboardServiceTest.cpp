#include "ClipboardService.h"
#include "FakePasteboard.h"

#include <gtest/gtest.h>

namespace {

PasteboardItem itemOf(std::initializer_list<std::pair<const char*, QByteArray>> entries)
{
    PasteboardItem item;
    for (const auto& [type, bytes] : entries)
        item.set(QString::fromLatin1(type), bytes);
    return item;
}

const QList<PasteboardItem> richContent = {
    itemOf({{"text/plain", "слово"}, {"text/html", "<b>слово</b>"}, {"image/png", QByteArray("\x89PNG\r\n\x1a\n\0\x01", 10)}}),
    itemOf({{"text/uri-list", "file:///tmp/a.txt\r\n"}, {"application/x-custom", QByteArray(300, '\0')}}),
};

}  // namespace

TEST(ClipboardService, TransientTextIsMarkedAndRestoredByteForByte)
{
    FakePasteboard pasteboard;
    pasteboard.items = richContent;
    ClipboardService service(pasteboard);

    ASSERT_TRUE(service.copyTransient("Івана 3:16"));
    ASSERT_EQ(pasteboard.items.size(), 1);
    EXPECT_EQ(pasteboard.items[0], itemOf({{"text/plain", "Івана 3:16"},
                                            {"org.nspasteboard.TransientType", ""},
                                            {"x-kde-passwordManagerHint", "secret"}}));

    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.items, richContent);
    const int writes = pasteboard.writes;
    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.writes, writes) << "a second restore does nothing";
    EXPECT_EQ(pasteboard.items, richContent);
}

TEST(ClipboardService, EmptyClipboardComesBackEmpty)
{
    FakePasteboard pasteboard;
    ClipboardService service(pasteboard);
    ASSERT_TRUE(service.copyTransient("текст"));
    EXPECT_TRUE(service.hasSnapshot()) << "an empty snapshot is still a snapshot";
    service.restorePreviousIfNeeded();
    EXPECT_TRUE(pasteboard.items.isEmpty());
    EXPECT_FALSE(service.hasSnapshot());
}

TEST(ClipboardService, UnreadableFormatsAreLeftOut)
{
    FakePasteboard pasteboard;
    pasteboard.items = {itemOf({{"text/plain", "a"}, {"application/x-broken", "?"}, {"text/html", "<i>a</i>"}})};
    pasteboard.unreadable = {"application/x-broken"};
    ClipboardService service(pasteboard);
    ASSERT_TRUE(service.copyTransient("b"));
    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.items, QList<PasteboardItem>{itemOf({{"text/plain", "a"}, {"text/html", "<i>a</i>"}})});
}

// A format its owner does not give in time could not be put back: the clipboard is
// left as it is, nothing written, and the format named.
TEST(ClipboardService, AClipboardThatCannotBeReadWholeIsLeftAlone)
{
    FakePasteboard pasteboard;
    pasteboard.items = richContent;
    pasteboard.silent = {"image/png"};
    ClipboardService service(pasteboard);
    EXPECT_FALSE(service.copyTransient("вставка"));
    EXPECT_EQ(service.lastUnread(), QStringList{"image/png"});
    EXPECT_EQ(pasteboard.items, richContent) << "untouched";
    EXPECT_EQ(pasteboard.clears + pasteboard.writes, 0);
    EXPECT_FALSE(service.hasSnapshot());
    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.items, richContent);
}

TEST(ClipboardService, TheUsersCopyCancelsAPendingRestore)
{
    FakePasteboard pasteboard;
    pasteboard.items = richContent;
    ClipboardService service(pasteboard);
    ASSERT_TRUE(service.copyTransient("вставка"));
    service.copy("скопійовано");
    EXPECT_EQ(pasteboard.items, QList<PasteboardItem>{itemOf({{"text/plain", "скопійовано"}})}) << "no transient marker";
    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.text(), "скопійовано");
}

// Two insertions in quick succession: the second must not snapshot the first one's
// transient text, or the user's own content would be lost for good.
TEST(ClipboardService, ASecondInsertionBeforeTheRestoreKeepsTheUsersContent)
{
    FakePasteboard pasteboard;
    pasteboard.items = richContent;
    ClipboardService service(pasteboard);
    ASSERT_TRUE(service.copyTransient("перша вставка"));
    service.noteRestorePending();
    ASSERT_TRUE(service.copyTransient("друга вставка"));
    EXPECT_EQ(pasteboard.text(), "друга вставка");
    service.restorePreviousIfNeeded();
    EXPECT_EQ(pasteboard.items, richContent);
}

// A held snapshot is the user's content only while the first insertion's restore is
// pending and its own text is still on the clipboard; in every other case putting it
// back would overwrite what the user has now.
TEST(ClipboardService, AHeldSnapshotIsKeptOnlyWhileItsRestoreIsPendingAndOurTextStillThere)
{
    const QList<PasteboardItem> newerCopy = {itemOf({{"text/plain", "нове"}})};
    struct Case {
        const char* name;
        bool restorePending;
        bool userCopiesInBetween;
        QList<PasteboardItem> restored;
    };
    const Case cases[] = {
        {"restore pending, our text on the clipboard", true, false, richContent},
        {"the first insertion never pasted", false, false,
         {itemOf({{"text/plain", "перша"}, {"org.nspasteboard.TransientType", ""}, {"x-kde-passwordManagerHint", "secret"}})}},
        {"the user copied since, restore pending", true, true, newerCopy},
        {"the user copied since, nothing pending", false, true, newerCopy},
    };
    for (const Case& c : cases) {
        FakePasteboard pasteboard;
        pasteboard.items = richContent;
        ClipboardService service(pasteboard);
        ASSERT_TRUE(service.copyTransient("перша"));
        if (c.restorePending)
            service.noteRestorePending();
        if (c.userCopiesInBetween)
            pasteboard.items = newerCopy;  // another program takes the clipboard
        ASSERT_TRUE(service.copyTransient("друга"));
        service.restorePreviousIfNeeded();
        EXPECT_EQ(pasteboard.items, c.restored) << c.name;
    }
}

// GTK, browsers and office programs offer forms of what was copied that they never give
// to another program (SAVE_TARGETS is even a request to a clipboard manager). Those are
// left out, as a refusal is, and the insertion goes ahead; it is refused only when what
// the user copied — its plain text, its images — cannot be read.
TEST(ClipboardService, FormatsTheOwnerDoesNotGiveAreLeftOutUnlessTheyAreTheContent)
{
    const PasteboardItem gtkCopy = itemOf({{"SAVE_TARGETS", ""},
                                           {"GTK_TEXT_BUFFER_CONTENTS", "0x55d0"},
                                           {"application/x-gtk-text-buffer-rich-text", "<rich/>"},
                                           {"text/plain;charset=utf-8", "слово"},
                                           {"UTF8_STRING", "слово"},
                                           {"TARGETS", ""}});
    struct Case {
        const char* name;
        PasteboardItem before;
        QSet<QString> silent;
        bool inserted;
        QStringList named;     // lastUnread(): left out when inserted, the refusal's cause otherwise
        QStringList restored;  // the formats that come back
    };
    const Case cases[] = {
        {"GTK's SAVE_TARGETS and its private buffer are never asked for", gtkCopy, {"SAVE_TARGETS", "GTK_TEXT_BUFFER_CONTENTS"},
         true, {}, {"application/x-gtk-text-buffer-rich-text", "text/plain;charset=utf-8", "UTF8_STRING"}},
        {"a rich form that never comes", gtkCopy, {"application/x-gtk-text-buffer-rich-text"}, true,
         {"application/x-gtk-text-buffer-rich-text"}, {"text/plain;charset=utf-8", "UTF8_STRING"}},
        {"one spelling of the text that never comes", gtkCopy, {"UTF8_STRING"}, true, {"UTF8_STRING"},
         {"application/x-gtk-text-buffer-rich-text", "text/plain;charset=utf-8"}},
        {"the text in every spelling never comes", gtkCopy, {"text/plain;charset=utf-8", "UTF8_STRING"}, false,
         {"text/plain;charset=utf-8", "UTF8_STRING"}, {}},
        {"an image that never comes", richContent[0], {"image/png"}, false, {"image/png"}, {}},
        {"nothing of a private format only", itemOf({{"application/x-only", "x"}}), {"application/x-only"}, false,
         {"application/x-only"}, {}},
    };
    for (const Case& c : cases) {
        FakePasteboard pasteboard;
        pasteboard.items = {c.before};
        pasteboard.silent = c.silent;
        ClipboardService service(pasteboard);
        EXPECT_EQ(service.copyTransient("вірш"), c.inserted) << c.name;
        EXPECT_EQ(service.lastUnread(), c.named) << c.name;
        service.restorePreviousIfNeeded();
        if (c.inserted)
            EXPECT_EQ(pasteboard.types(0), c.restored) << c.name;
        else
            EXPECT_EQ(pasteboard.items, QList<PasteboardItem>{c.before}) << c.name << ": untouched";
    }
}
