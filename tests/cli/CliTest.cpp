/*
 * Runs the built command-line program as a separate process and checks its exit code, standard
 * output and standard error. The fixture class makes a new small database for each test, and its
 * two run methods start the program with or without that database. Tests that store settings or
 * install translations pass an environment whose XDG folders lie in a temporary folder, so the
 * user's own are left alone. Exit codes tell failures apart: 1 for a database or translation not
 * found, 2 for bad arguments, 3 for nothing to insert, 4 for a translation already installed, 5
 * for a refused overwrite, 6 for a damaged database, 8 and 9 for an unusable import source.
 */
#include "FixtureBible.h"
#include "ProcessRunner.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QFileInfo>

namespace {

// The macro has to expand to a string literal, because it is joined to the file name at compile
// time.
const QString cli = QStringLiteral(LAMPSTRIDE_BIN_DIR "/lampstride-cli");

class CliTest : public ::testing::Test {
protected:
    void SetUp() override { db = FixtureBible::write(dir); }

    // For commands that need no database, such as parse and highlight, and for tests that name
    // their own.
    ProcessResult run(QStringList args) { return runProgram(cli, args); }
    // The database option is put in front of the command, so a test lists just the command and its
    // arguments.
    ProcessResult runOnFixture(QStringList args) { return runProgram(cli, QStringList{"--db", db} + args); }

    // The folder deletes itself with its contents when the test ends, so files made inside it need
    // no cleaning up.
    QTemporaryDir dir;
    QString db;
};

}  // namespace

// The whole line is compared, which fixes the order of the keys and the explicit null for a
// missing end verse. Guillemets choose the exact search and are not part of its text, while
// straight quotes stay in the text and are escaped. Input that names no known book is still a
// successful parse with exit code 0.
TEST_F(CliTest, ParseJson)
{
    const std::pair<QString, QString> cases[] = {
        {"ів 3:16", R"({"kind":"reference","book":"JHN","chapter":3,"verseStart":16,"verseEnd":null,"colonWithoutVerse":false})"},
        {"ів", R"({"kind":"bookPrefix","input":"ів","suggestions":["JHN","1JN","2JN","3JN"]})"},
        {"любов \"так\"", R"({"kind":"fullTextSearch","text":"любов \"так\""})"},
        {"«віра»", R"({"kind":"exactTextSearch","text":"віра"})"},
        {"ів 3:16-", R"({"kind":"unknownBook"})"},
        {" ", R"({"kind":"empty"})"},
    };
    for (const auto& [query, json] : cases) {
        const ProcessResult r = run({"parse", query, "--json"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, json + "\n") << qPrintable(query);
    }
}

// The count is null for a reference and a number for a word search, even when books come with it.
// A message such as the one for "ів 22" still exits with 0 here, whereas the text command gives 3
// for the same query.
TEST_F(CliTest, SearchJson)
{
    const std::pair<QString, QString> cases[] = {
        {"ів 3:2",
         R"({"kind":"results","count":null,"items":[{"book":"JHN","chapter":3,"verses":[2],"isWholeChapter":false,)"
         R"("matchedOtherWordForms":false,"displayReference":"Івана 3:2","texts":["Бог є любов, казав він, і любові вистачить усім."]}]})"},
        {"мат",
         R"({"kind":"booksAndResults","books":["MAT"],"count":1,"items":[{"book":"GEN","chapter":1,"verses":[2],"isWholeChapter":false,)"
         R"("matchedOtherWordForms":true,"displayReference":"Буття 1:2","texts":["Мати пекла хліб, і дім наповнився світлом."]}]})"},
        {"ів", R"({"kind":"bookSuggestions","books":["JHN","1JN","2JN","3JN"]})"},
        {"ів 22", R"({"kind":"message","text":"Вірш не знайдено"})"},
        {"", R"({"kind":"idle"})"},
    };
    for (const auto& [query, json] : cases) {
        const ProcessResult r = runOnFixture({"search", query, "--json"});
        EXPECT_EQ(r.exitCode, 0) << qPrintable(query);
        EXPECT_EQ(r.out, json + "\n") << qPrintable(query);
    }
    // The option stands before the query this time, and the order makes no difference. The count
    // precedes the items, so the start of the line is enough to check it.
    const ProcessResult love = runOnFixture({"search", "--json", "любов"});
    EXPECT_TRUE(love.out.startsWith(R"({"kind":"results","count":3,"items":[)")) << qPrintable(love.out);
}

// One verse is printed as its reference and text; when an item has several, each text has its
// verse number in front, as in "1 Пісня … 2 Він". Suggested books come one to a line.
TEST_F(CliTest, HumanReadableOutput)
{
    EXPECT_EQ(runOnFixture({"search", "ів 3:2"}).out, "Івана 3:2 Бог є любов, казав він, і любові вистачить усім.\n");
    EXPECT_TRUE(runOnFixture({"search", "пс 23"}).out.startsWith("Псалми 23:1–6 1 Пісня пастуха про зелені пасовища. 2 Він"));
    EXPECT_EQ(runOnFixture({"search", "ів"}).out, "Івана\n1 Івана\n2 Івана\n3 Івана\n");
    EXPECT_EQ(runOnFixture({"search", "зебра"}).out, "Нічого не знайдено\n");
    // No database is given: the book's full name is known without one.
    EXPECT_EQ(run({"parse", "1 кор 13:4-7"}).out, "Посилання: 1 Коринтян 13:4–7\n");
}

// Each pair is a start and an end just past the last character. In "Бог є любов, і любові" the
// first match begins at 6 and has five letters, giving 6 and 11; the longer form begins at 15 and
// has six, giving 15 and 21.
TEST_F(CliTest, HighlightJson)
{
    EXPECT_EQ(run({"highlight", "любов", "Бог є любов, і любові", "--other-forms", "--json"}).out, "[[6,11],[15,21]]\n");
    EXPECT_EQ(run({"highlight", "любов", "Бог є любов, і любові", "--json"}).out, "[[6,11]]\n");
    EXPECT_EQ(run({"highlight", "x", "y", "--json"}).out, "[]\n");
}

// The cases are a missing or unknown command, too few or too many arguments, an option without its
// value, an unknown option, options that belong to another command, and two options that both
// choose the database.
TEST_F(CliTest, BadArgumentsGiveUsageAndExit2)
{
    const QStringList cases[] = {
        {},
        {"frobnicate", "x"},
        {"parse"},
        {"parse", "a", "b"},
        {"highlight", "a"},
        {"search", "x", "--db"},
        {"parse", "x", "--colour"},
        {"parse", "x", "--other-forms"},
        {"parse", "x", "--translation", "INV"},
        {"search", "x", "--db", "a.db", "--translation", "INV"},
    };
    for (const QStringList& args : cases) {
        const ProcessResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(args.join(' '));
        // Usage goes to standard error and standard output stays empty, so a script that reads the
        // output does not take the usage text for a result.
        EXPECT_TRUE(r.err.contains("lampstride-cli [--db ШЛЯХ|--translation ID]")) << qPrintable(args.join(' '));
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(run({"parse", "--", "--json"}).out, "Пошук слів: --json\n") << "-- ends the options";
}

// Each kind of failure has its own exit code: a database not there 1, a damaged one 6.
TEST_F(CliTest, AMissingOrDamagedDatabaseExitsByItsKind)
{
    QFile garbage(dir.filePath("garbage.db"));
    garbage.open(QIODevice::WriteOnly);
    // The file exists and has a plausible size, but this byte differs from the first one of an
    // SQLite header, so it is not a database.
    garbage.write(QByteArray(8192, '\x5a'));
    garbage.close();
    // This one is a valid SQLite file that lacks a table. It has to give the same code as the
    // garbage file, although the fault shows only when verses are read.
    const QString noVerses = FixtureBible::write(dir, "no-verses.db");
    FixtureBible::exec(noVerses, "DROP TABLE verses");

    const std::pair<QString, int> cases[] = {{dir.filePath("absent.db"), 1}, {garbage.fileName(), 6}, {noVerses, 6}};
    for (const auto& [path, code] : cases) {
        const ProcessResult r = run({"--db", path, "search", "пс 23", "--json"});
        // Checked apart from the exit code, since a crashed process has no meaningful one.
        EXPECT_FALSE(r.crashed) << qPrintable(path);
        EXPECT_EQ(r.exitCode, code) << qPrintable(path);
        EXPECT_FALSE(r.err.isEmpty()) << qPrintable(path);
    }
    // Beneath "Помилка бази даних", the cause in SQLite's words, and the code by its kind.
    const ProcessResult text = run({"--db", noVerses, "text", "пс 23"});
    EXPECT_EQ(text.exitCode, 6);
    EXPECT_TRUE(text.err.contains("no such table: verses")) << qPrintable(text.err);
}

namespace {

// Runs `text` with a private config folder holding the given settings file.
struct TextRun {
    ProcessResult result;
    // The bytes of the settings file after the run, or empty when there is no such file.
    QByteArray settingsAfter;
};

// The settings folder lives only inside this function, so the file is read back before returning.
// Empty settings mean that no file is made at all, which is how the defaults are tested.
TextRun runText(const QString& db, const QStringList& args, const QByteArray& settings)
{
    const QTemporaryDir config;
    const QString file = config.filePath("com.lampstride.Lampstride.ini");
    if (!settings.isEmpty()) {
        // The file object ends with this block, which flushes and closes it before the program
        // starts and reads the settings.
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(settings);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    TextRun run{runProgram(cli, QStringList{"--db", db, "text"} + args, 60000, env), {}};
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        run.settingsAfter = f.readAll();
    return run;
}

}  // namespace

TEST_F(CliTest, TextFollowsStoredSettingsAndFlagsWithoutWritingThem)
{
    // The stored format differs from the default, which shows that it is read. The history entry
    // would change if the run recorded its query.
    const QByteArray stored = "[General]\ncom.lampstride.formatKind=textOnly\ncom.lampstride.searchHistory=стара\n";
    struct Case {
        QStringList args;
        QString expected;
    };
    // The first case follows the stored textOnly and drops the final full stop; a format flag then
    // overrides the stored one for that run. With numbers the full stops stay, and the reference
    // follows the text after a blank line unless it is asked for before. "пс 23:" finds six
    // separate verses, of which the first alone is inserted.
    const Case cases[] = {
        {{"ів 3:2"}, "Бог є любов, казав він, і любові вистачить усім"},
        {{"ів 3:2", "--format", "referenceWithText"}, "Івана 3:2 — «Бог є любов, казав він, і любові вистачить усім»"},
        {{"ів 3:2", "--format", "custom", "--template", "{verse}|{book}"}, "2|Івана"},
        {{"ів 3:1-2", "--numbers", "--reference", "before", "--style", "singleLine"},
         "Івана 3:1–2\n\n1. Ісус говорив до учнів біля моря. 2. Бог є любов, казав він, і любові вистачить усім."},
        {{"пс 23:", "--numbers"}, "1. Пісня пастуха про зелені пасовища.\n\nПсалми 23:1"},
    };
    for (const Case& c : cases) {
        const TextRun run = runText(db, c.args, stored);
        EXPECT_EQ(run.result.exitCode, 0) << qPrintable(c.args.join(' ')) << qPrintable(run.result.err);
        // Unlike search, text prints no line break at the end, because its output is meant to be
        // inserted as it is.
        EXPECT_EQ(run.result.out, c.expected) << qPrintable(c.args.join(' '));
        EXPECT_EQ(run.settingsAfter, stored) << "nothing written, no history recorded";
    }
    EXPECT_EQ(runText(db, {"ів 3:2"}, {}).result.out, "«Бог є любов, казав він, і любові вистачить усім» (Івана 3:2)")
        << "defaults without a settings file";
}

// Code 3 means that the arguments were fine but there is no verse to insert, be it because the
// query gives only books, a message or nothing; code 2 means that the options themselves were
// wrong.
TEST_F(CliTest, TextWithNothingToInsert)
{
    struct Case {
        QStringList args;
        int code;
        const char* says;  // part of the message on standard error
    };
    const Case cases[] = {
        {{"ів"}, 3, "перший результат — не вірш"},
        {{"ів 22"}, 3, "Вірш не знайдено"},
        {{"зебра"}, 3, "Нічого не знайдено"},
        {{"  "}, 3, "запит нічого не знаходить"},
        {{"ів 3:2", "--style", "diagonal"}, 2, ""},
        {{"ів 3:2", "--format"}, 2, ""},
        {{"ів 3:2", "--json"}, 2, ""},
    };
    for (const auto& [args, code, says] : cases) {
        const TextRun run = runText(db, args, {});
        EXPECT_EQ(run.result.exitCode, code) << qPrintable(args.join(' '));
        // With nothing to insert, standard output must stay empty, or the error text would be
        // inserted as if it were a verse.
        EXPECT_TRUE(run.result.out.isEmpty()) << qPrintable(args.join(' '));
        EXPECT_FALSE(run.result.err.isEmpty()) << qPrintable(args.join(' '));
        EXPECT_TRUE(run.result.err.contains(QString::fromUtf8(says))) << qPrintable(run.result.err);
    }
    EXPECT_EQ(run({"parse", "ів", "--numbers"}).exitCode, 2) << "insertion options belong to text";
}

// A translation from a file: into the user's data folder by default (its path
// printed), or where --output says; searchable at once; a bad file leaves nothing.
TEST_F(CliTest, ImportWritesASearchableTranslationAllOrNothing)
{
    QFile osis(dir.filePath("web.osis.xml"));
    ASSERT_TRUE(osis.open(QIODevice::WriteOnly));
    // One book inside the 66 and one outside, so a single import shows both that a translation is
    // written and that a book is skipped and reported.
    osis.write(R"(<osis><osisText osisIDWork="INV"><header><work osisWork="INV"><title>Invented English</title></work></header>
<div type="book" osisID="John"><chapter osisID="John.3"><verse osisID="John.3.16">God so loved the world.</verse></chapter></div>
<div type="book" osisID="Tob"><chapter osisID="Tob.1"><verse osisID="Tob.1.1">Outside.</verse></chapter></div>
</osisText></osis>)");
    // Closing flushes the text to disk; the import runs in another process and sees only what is
    // there.
    osis.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    const ProcessResult installed = runProgram(cli, {"import", osis.fileName()}, 60000, env);
    ASSERT_EQ(installed.exitCode, 0) << qPrintable(installed.err);
    // On success standard output holds just the path and a line break, so a script can use it
    // directly.
    const QString path = installed.out.trimmed();
    EXPECT_EQ(path, dir.filePath("data/lampstride/translations/INV.db"));
    EXPECT_TRUE(installed.err.contains("Книги поза 66 пропущено: Товита")) << "the book outside the 66 is reported, in Ukrainian: "
                                                                         << qPrintable(installed.err);
    const ProcessResult found = runProgram(cli, {"--db", path, "search", "ів 3:16"});
    EXPECT_EQ(found.out, "Івана 3:16 God so loved the world.\n") << "Ukrainian names, the text as imported";

    // Picked by its id, listed, and read when chosen in the program.
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    // The same environment is needed here, because the id is looked up among the translations
    // installed in its data folder.
    EXPECT_EQ(runProgram(cli, {"--translation", "INV", "search", "ів 3:16"}, 10000, env).out, found.out);
    const ProcessResult unknown = runProgram(cli, {"--translation", "NOPE", "search", "ів 3:16"}, 10000, env);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("Переклад «NOPE» не знайдено")) << qPrintable(unknown.err);
    const ProcessResult listed = runProgram(cli, {"translations", "--json"}, 30000, env);
    // Only the beginning of the path entry is compared, since the temporary folder has another
    // name in each run.
    EXPECT_TRUE(listed.out.contains(R"({"id":"INV","name":"Invented English","shortName":"INV","path":")"))
        << qPrintable(listed.out);
    // This has to run before the settings file below is written: the config folder is still
    // without a choice, so the default translation answers.
    EXPECT_NE(runProgram(cli, {"search", "ів 3:16"}, 10000, env).out, found.out) << "the shipped one by default";
    // The program has been given this folder's path, but the test makes the folder itself, as
    // opening a file does not create its parent.
    QDir().mkpath(dir.filePath("config"));
    QFile settings(dir.filePath("config/com.lampstride.Lampstride.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\ntranslation=INV\n");
    settings.close();
    EXPECT_EQ(runProgram(cli, {"search", "ів 3:16"}, 10000, env).out, found.out) << "the program's choice";

    const QString output = dir.filePath("named.db");
    EXPECT_EQ(run({"import", osis.fileName(), "--name", "Моя назва", "--output", output}).exitCode, 0);
    EXPECT_TRUE(QFile::exists(output));

    QFile bad(dir.filePath("bad.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<osis><osisText>\n<verse osisID=\"John.3.16\">a</verse>\n<verse osisID=\"John.3.16\">b</verse></osisText></osis>");
    bad.close();
    const QString refusedOutput = dir.filePath("refused.db");
    const ProcessResult refused = run({"import", bad.fileName(), "--output", refusedOutput});
    EXPECT_EQ(refused.exitCode, 9) << "a source that is no translation";
    EXPECT_TRUE(refused.err.contains("bad.xml:3")) << qPrintable(refused.err);
    EXPECT_FALSE(QFile::exists(refusedOutput));
    // The import's working file, named after the output with this ending, must be gone too.
    EXPECT_FALSE(QFile::exists(refusedOutput + ".lampstride-partial"));
    EXPECT_EQ(run({"import", dir.filePath("missing.xml")}).exitCode, 8) << "neither a file nor a module";
    EXPECT_EQ(run({"search", "ів", "--output", output}).exitCode, 2) << "--output belongs to import";
}

// An import writes only where it may: never over its own source or the translation
// that ships with the program; any other existing file only with --force (else exit
// 5); an installed translation of the same name only with --replace (else exit 4,
// which the program answers by asking the user).
TEST_F(CliTest, ImportReplacesOnlyWhatItIsAskedToReplace)
{
    QFile tsv(dir.filePath("inv.tsv"));
    ASSERT_TRUE(tsv.open(QIODevice::WriteOnly));
    tsv.write("book_number\tbook_code\tchapter\tverse\ttext\n43\tJHN\t3\t16\tGod so loved the world.\n");
    tsv.close();
    // The bytes are read back now, to be compared once the refused imports are over. The lambda
    // leaves the file open, hence the close after it.
    const QByteArray source = [&] { tsv.open(QIODevice::ReadOnly); return tsv.readAll(); }();
    tsv.close();
    QFile notes(dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("my sermon notes\n");
    notes.close();
    const QString shipped = QStringLiteral(LAMPSTRIDE_BIN_DIR "/bible.db");
    ASSERT_TRUE(QFile::exists(shipped)) << "the shipped translation beside the program";
    const QByteArray shippedStart = [&] { QFile f(shipped); f.open(QIODevice::ReadOnly); return f.read(4096); }();

    // Gives an empty array for what cannot be opened as a file, such as the folder in the table
    // below.
    const auto contents = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Force lifts the refusal for an ordinary existing file only. The import's own source, the
    // shipped translation and a folder are refused with 5 even when forced.
    const struct {
        const char* name;
        QString output;
        QStringList flags;
        int exitCode;
    } cases[] = {
        {"its own source", tsv.fileName(), {}, 5},
        {"its own source, forced", tsv.fileName(), {"--force"}, 5},
        {"a user's file", notes.fileName(), {}, 5},
        {"the shipped translation, forced", shipped, {"--force"}, 5},
        {"a folder", dir.path(), {"--force"}, 5},
    };
    for (const auto& each : cases) {
        const QByteArray before = contents(each.output);
        const ProcessResult result = run(QStringList{"import", tsv.fileName(), "--output", each.output} + each.flags);
        EXPECT_EQ(result.exitCode, each.exitCode) << each.name << ": " << qPrintable(result.err);
        EXPECT_EQ(contents(each.output), before) << each.name << ": left as it was";
    }
    EXPECT_EQ(contents(tsv.fileName()), source);
    EXPECT_EQ(contents(notes.fileName()), "my sermon notes\n");
    EXPECT_EQ(contents(shipped).left(4096), shippedStart);

    // Forced over the user's file: the user asked for it.
    EXPECT_EQ(run({"import", tsv.fileName(), "--output", notes.fileName(), "--force"}).exitCode, 0);
    // The file is still called notes.txt; it opens as a database by what it holds, not by its
    // name.
    EXPECT_EQ(run({"--db", notes.fileName(), "search", "ів 3:16"}).out, "Івана 3:16 God so loved the world.\n");
    // A translation this program wrote, outside its folder: an existing file too, kept
    // unless forced.
    const QByteArray written = contents(notes.fileName());
    EXPECT_EQ(run({"import", tsv.fileName(), "--output", notes.fileName(), "--name", "Друга"}).exitCode, 5);
    EXPECT_EQ(contents(notes.fileName()), written);
    EXPECT_EQ(run({"import", tsv.fileName(), "--output", notes.fileName(), "--name", "Друга", "--force"}).exitCode, 0);

    // Installed under the same name: only with --replace.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    ASSERT_EQ(runProgram(cli, {"import", tsv.fileName(), "--name", "Перша"}, 60000, env).exitCode, 0);
    const QString installed = dir.filePath("data/lampstride/translations/inv.db");
    // The display names differ, "Перша" and "Нова", and the import is refused all the same: both
    // come from the same source file. The message gives the name of the installed one, so the user
    // knows what would be replaced.
    const ProcessResult again = runProgram(cli, {"import", tsv.fileName(), "--name", "Нова"}, 60000, env);
    EXPECT_EQ(again.exitCode, 4);
    EXPECT_TRUE(again.err.contains("переклад «Перша» уже встановлено")) << qPrintable(again.err);
    EXPECT_TRUE(again.err.contains("--replace")) << qPrintable(again.err);
    ASSERT_EQ(runProgram(cli, {"import", tsv.fileName(), "--name", "Нова", "--replace"}, 60000, env).exitCode, 0);
    EXPECT_TRUE(runProgram(cli, {"translations"}, 30000, env).out.contains("Нова"));

    // What an import killed half-way left is cleared by the next one; a partial file
    // still being written (by an import running now) is not, and neither is any file of
    // the user's that only looks like one, however old.
    const QString folder = dir.filePath("data/lampstride/translations/");
    // The length is given because the 16-byte SQLite header ends in a zero byte, where a
    // constructor without a length would stop.
    const QByteArray sqliteStart = QByteArray("SQLite format 3\0", 16) + "half a translation";
    // A leftover is cleared when it has the import's own ending, begins like an SQLite file and is
    // not fresh. The first row meets all three. The second is new, the third and fourth have
    // another ending, and the last does not begin like a database.
    const struct {
        const char* name;
        QByteArray contents;
        qint64 age;  // seconds
        bool cleared;
    } leftovers[] = {
        {"killed.db.lampstride-partial", sqliteStart, 3600, true},
        {"running.db.lampstride-partial", sqliteStart, 0, false},
        {"thesis.partial", "my thesis", 3600, false},
        {"photos.db.partial", sqliteStart, 3600, false},
        {"backup.db.lampstride-partial", "not a database", 3600, false},
    };
    for (const auto& leftover : leftovers) {
        // The folder exists by now, since the imports above installed a translation into it.
        QFile file(folder + leftover.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(leftover.contents);
        file.flush();  // (a write flushed later would make it new again)
        // The time is set while the file is open, as QFile requires. An age of 3600 puts it one
        // hour back.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-leftover.age), QFileDevice::FileModificationTime));
    }
    // The translation is installed already, so without the replace flag this import would stop
    // with code 4.
    const ProcessResult cleaned = runProgram(cli, {"import", tsv.fileName(), "--replace"}, 60000, env);
    ASSERT_EQ(cleaned.exitCode, 0) << qPrintable(cleaned.err);
    for (const auto& leftover : leftovers) {
        EXPECT_EQ(QFile::exists(folder + leftover.name), !leftover.cleared) << leftover.name;
        // Cleared files are named on standard error, and those left alone are not mentioned.
        EXPECT_EQ(cleaned.err.contains(leftover.name), leftover.cleared) << leftover.name << ": " << qPrintable(cleaned.err);
    }

    // --output names a file of the user's whose name, with ".partial", is another of
    // the user's files: both stay as they were.
    QFile thesis(dir.filePath("thesis"));
    ASSERT_TRUE(thesis.open(QIODevice::WriteOnly));
    thesis.close();
    QFile thesisPartial(dir.filePath("thesis.partial"));
    ASSERT_TRUE(thesisPartial.open(QIODevice::WriteOnly));
    thesisPartial.write("chapter one");
    thesisPartial.close();
    // The file is empty but it exists, and that is enough for the refusal.
    EXPECT_EQ(run({"import", tsv.fileName(), "--output", dir.filePath("thesis")}).exitCode, 5);
    EXPECT_EQ(run({"import", tsv.fileName(), "--output", dir.filePath("thesis"), "--force"}).exitCode, 0);
    EXPECT_EQ(contents(dir.filePath("thesis.partial")), "chapter one");
}

// What is no file of a translation is refused at once: a device read for ever, a
// FIFO no one writes to.
// A file named in CP1251 or Latin-1: its name cannot be read as text, so it is refused
// as such, not looked up as a module's name.
TEST_F(CliTest, AFileNamedInAnotherEncodingIsRefusedByItsName)
{
    // A hex escape runs on for as long as hex digits follow. These end where they should because a
    // full stop and the letter s are not hex digits; a name with, say, an a after the escape would
    // need the literal split.
    for (const QByteArray& name : {QByteArray("\xcf\xf1\xe0\xeb\xec\xe8.usfm"), QByteArray("Gen\xe8se.usfm")}) {
        const QByteArray path = QFile::encodeName(dir.path()) + "/" + name;
        // The C function takes the bytes as they are, while QFile takes its name as a QString,
        // which cannot carry bytes that are not valid text.
        FILE* file = std::fopen(path.constData(), "w");
        ASSERT_TRUE(file) << "the file is made under its raw name";
        std::fputs("\\id GEN\n\\c 1\n\\v 1 Слово.\n", file);
        std::fclose(file);
        // The raw bytes reach the program through the shell's printf, as octal escapes.
        QString escaped;
        // The byte E8 becomes \350. The cast to uchar keeps a signed char from turning into a huge
        // number, and the three fixed digits keep a digit that follows from being read as part of
        // the escape.
        for (const char byte : path)
            escaped += QString::asprintf("\\%03o", unsigned(uchar(byte)));
        QProcess shell;
        // After the script, sh takes its arguments from $0 on: the program, the escaped path and
        // the output. The quotes keep a path with spaces in one piece, and exec puts the program
        // in the shell's place, so the exit code read below is the program's own.
        shell.start("/bin/sh", {"-c", "exec \"$0\" import \"$(printf \"$1\")\" --output \"$2\"", cli, escaped,
                                dir.filePath("out.db")});
        ASSERT_TRUE(shell.waitForFinished(30000));
        const QString err = QString::fromUtf8(shell.readAllStandardError());
        // An unreadable name counts as a bad argument, so the code is 2 and not the 8 given for a
        // source that is not found.
        EXPECT_EQ(shell.exitCode(), 2) << qPrintable(err);
        EXPECT_TRUE(err.contains("записано не в UTF-8")) << qPrintable(err);
        EXPECT_FALSE(QFile::exists(dir.filePath("out.db")));
    }
}

TEST_F(CliTest, ImportRefusesDevicesAndFifos)
{
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);
    // Makes sure the test has what it needs: the path exists but is not a regular file.
    ASSERT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile()) << "a FIFO is there";
    for (const QString& source : {QStringLiteral("/dev/zero"), fifo}) {
        // Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so the refusal
        // has to come from the kind of file, before its contents are read.
        const ProcessResult result = run({"import", source, "--output", dir.filePath("out.db")});
        EXPECT_EQ(result.exitCode, 9) << qPrintable(source) << ": " << qPrintable(result.err);
        EXPECT_TRUE(result.err.contains("не звичайний файл")) << qPrintable(result.err);
        EXPECT_FALSE(QFile::exists(dir.filePath("out.db")));
    }
}
