/*
 * Runs a settings store kept in an INI file against real files in temporary folders, from
 * well-formed text to garbage and paths that cannot be written. Raw bytes are put on disk before
 * the store opens the path, then values are read or changed, directly or through the preferences
 * and the search history on top of it. Results are checked from both sides: the typed getters show
 * what the program would see, and a fresh read of the file shows what was saved. For damaged files
 * the folder is also searched for copies set aside, and a recording log shows how often the user
 * was told.
 */
#include "FakePlatform.h"
#include "InsertionPreferences.h"
#include "Qt/IniSettingsStore.h"
#include "SearchHistoryStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Opens the file anew on each call, so it returns what is on disk and not what a store holds in
// memory. A file that cannot be opened gives the same empty array as an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so earlier content is replaced as a whole. The QFile closes when the
// function returns, which puts the bytes on disk before a store opens the path or makes its next
// write.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

}  // namespace

// Files as QSettings writes them, read back the way a restarted program does.
TEST(IniSettingsStore, ReadsTheFileFormat)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("stored.ini");
    // QSettings splits a value at commas outside quotes: "one" is a single entry holding a comma,
    // "many" is two entries. @Invalid() is how it writes an empty list.
    writeFile(path, "[General]\n"
                    "com.lampstride.includeVerseNumbers=true\n"
                    "com.lampstride.formatKind=custom\n"
                    "com.lampstride.customTemplate=\n"
                    "com.lampstride.searchHistory=ів 3:16\n"
                    "com.lampstride.one=\"a, b\"\n"
                    "com.lampstride.many=\"a, b\", c\n"
                    "com.lampstride.none=@Invalid()\n"
                    "com.lampstride.onboardingVersionSeen=1\n");
    auto store = IniSettingsStore::atPath(path);
    EXPECT_EQ(store->boolValue("com.lampstride.includeVerseNumbers"), true);
    EXPECT_EQ(store->stringValue("com.lampstride.formatKind"), QString("custom"));
    EXPECT_EQ(store->stringValue("com.lampstride.customTemplate"), QString(""));
    // With no comma in it, the value reads as a plain string, yet it must come back as a list of
    // one entry.
    EXPECT_EQ(store->stringListValue("com.lampstride.searchHistory"), QStringList{"ів 3:16"});
    EXPECT_EQ(store->stringListValue("com.lampstride.one"), QStringList{"a, b"});
    EXPECT_EQ(store->stringListValue("com.lampstride.many"), (QStringList{"a, b", "c"}));
    // A key stored as an empty list differs from an absent one, which gives nullopt on the next
    // line.
    EXPECT_EQ(store->stringListValue("com.lampstride.none"), QStringList{});
    EXPECT_EQ(store->stringListValue("com.lampstride.absent"), std::nullopt);
    // A list of two entries is not a string: the answer is nullopt, neither the first entry nor
    // the entries joined.
    EXPECT_EQ(store->stringValue("com.lampstride.many"), std::nullopt);
    EXPECT_EQ(store->integerValue("com.lampstride.onboardingVersionSeen"), 1);
    EXPECT_EQ(store->boolValue("com.lampstride.absent"), std::nullopt);
}

TEST(IniSettingsStore, WritesReachTheFileAtOnce)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("written.ini");
    auto store = IniSettingsStore::atPath(path);
    SearchHistoryStore history(*store);
    InsertionPreferences preferences(*store);
    history.record("ів 3:16");
    preferences.setCustomTemplate("");
    preferences.setIncludeVerseNumbers(true);
    // The store is still alive here and nothing has asked it to flush, so the bytes must come from
    // the setters themselves and not from a destructor.
    const QByteArray file = readFile(path);
    EXPECT_TRUE(file.contains("com.lampstride.searchHistory=ів 3:16")) << file.constData();
    // The line feed in the pattern proves the value is empty; without it a template of any length
    // would match.
    EXPECT_TRUE(file.contains("com.lampstride.customTemplate=\n")) << file.constData();
    EXPECT_TRUE(file.contains("com.lampstride.includeVerseNumbers=true")) << file.constData();
}

TEST(IniSettingsStore, DamagedFilesLoadDefaultsAndStayUntilAChange)
{
    // The PNG header needs its length of 16 spelled out, since it holds zero bytes and a plain C
    // string would end at the first of them.
    const QByteArray damaged[] = {
        "[General]\ncom.lampstride.formatKind=cust",                         // cut off mid-value
        "[General\ncom.lampstride.formatKind=\xff\xfe\x00\x01\ncom.lampstride.numberedStyle", // garbage
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),                     // not text at all
        "[General]\ncom.lampstride.includeVerseNumbers=@Variant(\\0\\0\\0\\x7f)\n", // wrong type
    };
    int n = 0;
    for (const QByteArray& bytes : damaged) {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged-%1.ini").arg(n++));
        writeFile(path, bytes);
        auto store = IniSettingsStore::atPath(path);
        InsertionPreferences preferences(*store);
        SearchHistoryStore history(*store);
        // Unusable values count as unset: "cust" names no format kind and gives TextWithReference,
        // and a variant that is no boolean gives false.
        EXPECT_FALSE(preferences.includeVerseNumbers());
        EXPECT_EQ(preferences.formatKind(), FormatKind::TextWithReference);
        EXPECT_EQ(preferences.numberedStyle(), NumberedStyle::Multiline);
        EXPECT_TRUE(history.recent().isEmpty());
        // Must stay before the setter below, which does change the file.
        EXPECT_EQ(readFile(path), bytes) << "loading never rewrites the file";

        preferences.setFormatKind(FormatKind::TextOnly);
        EXPECT_TRUE(readFile(path).contains("com.lampstride.formatKind=textOnly"));
    }
}

TEST(IniSettingsStore, AFileThatCannotBeReadIsHarmless)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("a-folder.ini");
    // A folder stands where the file should be. Unlike permission bits, this stops even root from
    // opening it.
    QDir().mkpath(path);
    auto store = IniSettingsStore::atPath(path);
    InsertionPreferences preferences(*store);
    EXPECT_EQ(preferences.customTemplate(), InsertionPreferences::defaultCustomTemplate);
    preferences.setIncludeVerseNumbers(true);  // cannot be written; must not crash
    EXPECT_TRUE(preferences.includeVerseNumbers());
}

// A file QSettings would misread (a quote left open folds the sections after it into
// one value; stray bytes drop lines) is copied as it was before the first write
// replaces it, and the copy is named in the log; a clean file gets no copy.
TEST(IniSettingsStore, AFileThatDidNotReadCleanlyIsKeptBeforeItIsWritten)
{
    // The damaged flag sets two expectations: readsCleanly gives its opposite, and a copy and a
    // log line appear only when it is true. The clean case holds a quoted comma, a comment and a
    // continued line, so valid but unusual syntax must not be taken for damage.
    const struct {
        const char* name;
        QByteArray bytes;
        bool damaged;
    } cases[] = {
        {"clean", "[General]\ncom.lampstride.one=\"a, b\"\n; a comment\n[Other]\nkey=value \\\n  continued\n", false},
        {"an open quote", "[General]\ncom.lampstride.customTemplate=\"«{text}\n[Other]\nkept=1\n", true},
        {"random bytes", QByteArray("[General]\nkey=1\n\x93\xfa\x01\x7f\xc3(\n[Other]\nkept=1\n"), true},
        {"a section never closed", "[General\nkey=1\n", true},
        {"a line that is no key", "[General]\njust words\n", true},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(IniSettingsStore::readsCleanly(each.bytes), !each.damaged) << each.name;
        const QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        writeFile(path, each.bytes);
        RecordingLogSink log;
        auto store = IniSettingsStore::atPath(path, &log);
        // Two writes with different values, so both are real changes; still only one copy and one
        // log line may result.
        store->setBool("com.lampstride.includeVerseNumbers", true);
        store->setBool("com.lampstride.includeVerseNumbers", false);
        const QStringList copies = QDir(dir.path()).entryList({"settings.ini.damaged-*"});
        if (!each.damaged) {
            EXPECT_TRUE(copies.isEmpty()) << each.name;
            EXPECT_TRUE(log.lines.isEmpty()) << each.name;
            continue;
        }
        // An assertion, not an expectation: it leaves the test on failure, so first() below is not
        // called on an empty list.
        ASSERT_EQ(copies.size(), 1) << each.name << ": one copy, before the first write";
        EXPECT_EQ(readFile(dir.filePath(copies.first())), each.bytes) << each.name << ": the copy is the file as it was";
        ASSERT_EQ(log.lines.size(), 1) << each.name;
        EXPECT_TRUE(log.lines.first().contains(copies.first())) << qPrintable(log.lines.first());
    }
}

// Damaged while the program runs (edited by hand, synchronised from another machine):
// the next write must not fold the user's sections into a value, silently; the file is
// copied aside first, as at the start.
TEST(IniSettingsStore, AFileDamagedWhileTheProgramRunsIsCopiedBeforeTheNextWrite)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    writeFile(path, "[General]\ncom.lampstride.formatKind=textOnly\n");
    RecordingLogSink log;
    auto store = IniSettingsStore::atPath(path, &log);
    // This write meets a clean file and leaves no copy, so the copy found later can only come from
    // the damage done in between.
    store->setBool("com.lampstride.includeVerseNumbers", true);
    ASSERT_TRUE(QDir(dir.path()).entryList({"settings.ini.damaged-*"}).isEmpty()) << "clean so far";

    // The quote before «{text} is never closed, so [Mine] and its key would be read as part of the
    // template.
    const QByteArray damaged = "[General]\ncom.lampstride.customTemplate=\"«{text}\n[Mine]\nsermon=Неділя\n";
    writeFile(path, damaged);
    store->setBool("com.lampstride.includeVerseNumbers", false);
    const QStringList copies = QDir(dir.path()).entryList({"settings.ini.damaged-*"});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(dir.filePath(copies.first())), damaged) << "the user's sections are kept as they were";
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.first().contains(copies.first())) << qPrintable(log.lines.first());

    // Damaged again in the same second: a second copy beside the first, none lost.
    writeFile(path, damaged + "[Other]\nx=\"y\n");
    // The write before replaced the damaged text, so the file had to be damaged anew. The pattern
    // must now match two names, which means the second copy did not overwrite the first.
    store->setBool("com.lampstride.includeVerseNumbers", true);
    EXPECT_EQ(QDir(dir.path()).entryList({"settings.ini.damaged-*"}).size(), 2);
}

// Where the config folder is a file (or the folder cannot be written), the change
// holds for the run and the reason is said once (the Settings window shows it too).
TEST(IniSettingsStore, SettingsThatCannotBeSavedAreSaidOnce)
{
    const QTemporaryDir dir;
    // With a plain file named "config", the path config/settings.ini can be neither opened nor
    // created.
    writeFile(dir.filePath("config"), "not a folder");
    const QString path = dir.filePath("config/settings.ini");
    RecordingLogSink log;
    auto store = IniSettingsStore::atPath(path, &log);
    // Opening the store reports nothing; the problem appears only once a write has failed.
    EXPECT_EQ(store->saveProblem(), std::nullopt);
    store->setString("com.lampstride.formatKind", "textOnly");
    store->setString("com.lampstride.formatKind", "custom");
    EXPECT_EQ(store->stringValue("com.lampstride.formatKind"), QString("custom")) << "holds for the run";
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(store->saveProblem().has_value());
    EXPECT_TRUE(store->saveProblem()->contains(path)) << qPrintable(*store->saveProblem());
    EXPECT_EQ(log.lines.size(), 1) << "said once";
}
