// The translation in use: the stored choice, what happens when it is gone or damaged,
// a program with no translation at all, and switching while the panel holds the
// database object.

#include "BibleSearchService.h"
#include "FakePlatform.h"
#include "FixtureBible.h"
#include "MemorySettingsStore.h"
#include "TranslationService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A shipped translation (or none), a user folder, the settings and the log.
struct TranslationRig {
    // The user folder is made in both cases, because opening a file for writing does not create
    // the folder it lies in. Without a shipped translation no bible.db is written, and library()
    // goes by that absence.
    explicit TranslationRig(bool withShipped)
    {
        QDir(dir.path()).mkpath("user");
        if (withShipped)
            FixtureBible::writeTranslation(dir.filePath("bible.db"), "Вигаданий переклад", "ВП", "");
    }
    QString userFile(const QString& id) const { return dir.filePath("user/" + id + ".db"); }
    // The id serves as file name and short name at once. The mark ends up in front of the verse
    // text, so a test can tell which file a verse was read from.
    void addUserTranslation(const QString& id, const QString& name, const QString& mark)
    {
        FixtureBible::writeTranslation(userFile(id), name, id, mark);
    }
    // A failed ASSERT_TRUE leaves this helper alone: the failure is recorded, but the calling test
    // goes on.
    void addDamaged(const QString& id)
    {
        QFile file(userFile(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not an SQLite database, only bytes");
    }
    // The disk is looked at on each call, and an empty path stands for "no shipped translation".
    // Call it after the shipped file has been written.
    TranslationLibrary library() const
    {
        return TranslationLibrary(QFileInfo::exists(dir.filePath("bible.db")) ? dir.filePath("bible.db") : QString(),
                                  dir.filePath("user"));
    }

    // Declared first and so destroyed last: the database in current is gone before the folder and
    // its files are removed.
    QTemporaryDir dir;
    MemorySettingsStore settings;
    RecordingLogSink log;
    // Not open until a service opens something in it. The object stays the same through a switch,
    // so a pointer to it stays good while its contents change.
    BibleDatabase current;  // what the panel would hold
};

}  // namespace

TEST(TranslationService, TheStoredChoiceOrTheDefaultAtTheStart)
{
    struct Case {
        const char* what;
        bool shipped;
        QStringList user;     // ids of good translations in the user's folder
        QStringList damaged;  // ids of files that are not databases
        QString stored;       // empty: nothing stored
        QString expectedId;   // empty: none open
        QString expectedProblem;
    };
    // When the stored choice cannot be used, the shipped translation comes next, then one from the
    // user's folder. With GONE stored and INV installed, "shipped" opens if it is there and INV if
    // it is not. With neither, the two messages are joined by a space, as in the last row.
    const Case cases[] = {
        {"nothing stored: the shipped one", true, {"INV"}, {}, "", "shipped", ""},
        {"the stored one", true, {"INV"}, {}, "INV", "INV", ""},
        {"the stored shipped one", true, {"INV"}, {}, "shipped", "shipped", ""},
        {"a stored one that is gone", true, {"INV"}, {}, "GONE",
         "shipped", "Переклад «GONE» не знайдено — натомість «Вигаданий переклад»."},
        {"a stored one that is damaged", true, {}, {"BROKEN"}, "BROKEN", "shipped",
         "Переклад «BROKEN» не відкривається (file is not a database) — натомість «Вигаданий переклад»."},
        {"built without a translation, one imported", false, {"INV"}, {"BROKEN"}, "", "INV", ""},
        {"built without one, the stored one gone", false, {"INV"}, {}, "GONE",
         "INV", "Переклад «GONE» не знайдено — натомість «Переклад INV»."},
        {"no translation at all", false, {}, {"BROKEN"}, "", "",
         "Перекладу немає — додайте його в Налаштуваннях (Загальні → Переклад)."},
        {"a stored one that is gone, and none to use instead", false, {}, {}, "GONE", "",
         "Переклад «GONE» не знайдено. Перекладу немає — додайте його в Налаштуваннях (Загальні → Переклад)."},
    };
    for (const Case& c : cases) {
        TranslationRig rig(c.shipped);
        for (const QString& id : c.user)
            rig.addUserTranslation(id, "Переклад " + id, id + ": ");
        for (const QString& id : c.damaged)
            rig.addDamaged(id);
        // An empty entry leaves the key absent instead of storing an empty string, so these rows
        // test a first start.
        if (!c.stored.isEmpty())
            rig.settings.setString(TranslationService::settingsKey, c.stored);

        TranslationService service(rig.library(), rig.settings, rig.current, rig.log);
        service.openStored();
        EXPECT_EQ(service.currentId(), c.expectedId) << c.what;
        EXPECT_EQ(rig.current.isOpen(), !c.expectedId.isEmpty()) << c.what;
        EXPECT_EQ(service.problem(), c.expectedProblem) << c.what;
        if (!c.expectedProblem.isEmpty()) {
            // The log line is the same text that problem() gives, behind the category and the
            // level.
            EXPECT_TRUE(rig.log.lines.contains("translation/error: " + c.expectedProblem)) << c.what;
        }
        // A choice that gives way is kept for when its file comes back.
        EXPECT_EQ(rig.settings.stringValue(TranslationService::settingsKey).value_or(""), c.stored) << c.what;
    }
}

TEST(TranslationService, ChoosingSwitchesWhatThePanelReadsAndIsStored)
{
    TranslationRig rig(true);
    rig.addUserTranslation("INV", "Invented Version", "[INV] ");
    rig.addDamaged("BROKEN");
    TranslationService service(rig.library(), rig.settings, rig.current, rig.log);
    service.openStored();
    const BibleSearchService search(&rig.current);  // built once, as the panel's is
    // Searches anew on each call. Anything but results gives a null string, so the comparison
    // fails without a null pointer being followed.
    const auto firstText = [&] {
        const SearchOutcome outcome = search.search(u"ів 3:2");
        const auto* results = outcome.as<SearchOutcome::Results>();
        return results ? results->items.first().verses.first().text : QString();
    };
    EXPECT_EQ(firstText(), "Бог є любов, казав він, і любові вистачить усім.");

    EXPECT_EQ(service.use("INV"), std::nullopt);
    // The "[INV] " mark shows that the verse comes from the other file, although the search object
    // was built before the switch.
    EXPECT_EQ(firstText(), "[INV] Бог є любов, казав він, і любові вистачить усім.");
    EXPECT_EQ(rig.current.shortName(), "INV");
    EXPECT_EQ(rig.settings.stringValue(TranslationService::settingsKey), "INV");
    EXPECT_TRUE(rig.log.lines.contains("translation/default: Переклад: «Invented Version» (INV)"));

    // A choice that does not open changes nothing.
    for (const QString& bad : {QStringLiteral("BROKEN"), QStringLiteral("GONE")}) {
        // The refusal is the message itself; nullopt would mean the switch was made. BROKEN exists
        // but is no database, GONE has no file at all.
        const std::optional<QString> refused = service.use(bad);
        ASSERT_TRUE(refused.has_value()) << qPrintable(bad);
        EXPECT_TRUE(refused->startsWith("Переклад «" + bad + "»")) << qPrintable(*refused);
        // The open translation must survive the failed attempt, so the new file has to prove
        // readable before the old one is given up.
        EXPECT_EQ(service.currentId(), "INV");
        EXPECT_EQ(firstText(), "[INV] Бог є любов, казав він, і любові вистачить усім.");
        EXPECT_EQ(rig.settings.stringValue(TranslationService::settingsKey), "INV");
    }
}

TEST(TranslationService, WithoutATranslationTheSearchSaysHowToAddOne)
{
    TranslationRig rig(false);
    TranslationService service(rig.library(), rig.settings, rig.current, rig.log);
    service.openStored();
    const BibleSearchService search(&rig.current);
    // A reference, a word, a bare book name and a quoted phrase: each must give the same message
    // and not "nothing found".
    for (const char16_t* query : {u"ів 3:16", u"любов", u"ів", u"«віра»"}) {
        const SearchOutcome outcome = search.search(query);
        const auto* message = outcome.as<SearchOutcome::Message>();
        ASSERT_TRUE(message) << qPrintable(QString::fromUtf16(query));
        EXPECT_EQ(message->text, SearchMessages::noTranslation());
    }
    // An empty query stays idle even with no database, so the advice does not show before anything
    // is typed.
    EXPECT_TRUE(search.search(u"").is<SearchOutcome::Idle>());

    // One imported later is found through the same objects.
    rig.addUserTranslation("INV", "Invented Version", "");
    // The service got its library before this file existed, so use() has to look in the folder at
    // the time of the call.
    EXPECT_EQ(service.use("INV"), std::nullopt);
    EXPECT_TRUE(search.search(u"ів 3:2").is<SearchOutcome::Results>());
}

TEST(TranslationLibrary, ListsTheShippedOneFirstAndLeavesOutWhatDoesNotOpen)
{
    TranslationRig rig(true);
    // ZZ is written before AA, and its name also sorts first (О before П). The expected AA, ZZ can
    // therefore come neither from the order of writing nor from the names.
    rig.addUserTranslation("ZZ", "Остання", "");
    rig.addUserTranslation("AA", "Перша", "");
    rig.addDamaged("BROKEN");
    QStringList unreadable;
    const QList<InstalledTranslation> installed = rig.library().installed(&unreadable);
    QStringList ids;
    for (const InstalledTranslation& t : installed)
        ids.append(t.id);
    EXPECT_EQ(ids, QStringList({"shipped", "AA", "ZZ"}));
    EXPECT_EQ(installed.first().shortName, "ВП");
    EXPECT_TRUE(installed.first().shipped);
    // Unreadable files are reported by full path, not by id, and are kept out of the list itself.
    EXPECT_EQ(unreadable, QStringList{rig.userFile("BROKEN")});
}
