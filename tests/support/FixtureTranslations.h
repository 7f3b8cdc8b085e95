#pragma once

#include "FakePlatform.h"
#include "FixtureBible.h"
#include "MemorySettingsStore.h"
#include "TranslationService.h"
#include "TranslationsViewModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Imports by writing the invented translation into the user's folder at once, as the
// real importer's process would when it ends.
class FakeTranslationImporter : public TranslationImporter {
public:
    explicit FakeTranslationImporter(QString folder) : m_folder(std::move(folder)) {}

    QList<Module> modules;
    QStringList imported;

    void listModules(std::function<void(QList<Module>)> done) override { done(modules); }
    void import(const QString& source, bool replace, std::function<void(Outcome)> done) override
    {
        // As the real importer: an installed translation of that name only on a yes.
        if (QFile::exists(m_folder + "/" + source + ".db") && !replace) {
            done({std::nullopt, QStringLiteral("переклад уже встановлено"), true});
            return;
        }
        imported.append(source);
        QFile::remove(m_folder + "/" + source + ".db");  // replaced whole, as the real one renames over it
        FixtureBible::writeTranslation(m_folder + "/" + source + ".db", "Imported " + source, source.left(3), "[" + source + "] ");
        done({source, QStringLiteral("«Imported %1»: 40 віршів").arg(source)});
    }

private:
    QString m_folder;
};

// A shipped translation (or none) and the user's folder, with the program's service
// and view model over them.
struct TranslationsRig {
    TranslationsRig(bool withShipped, const QStringList& userIds)
        : importer(dir.filePath("user")),
          service(TranslationLibrary(withShipped ? dir.filePath("bible.db") : QString(), dir.filePath("user")), settings,
                  database, log)
    {
        QDir(dir.path()).mkpath("user");
        if (withShipped)
            FixtureBible::writeTranslation(dir.filePath("bible.db"), "Вигаданий переклад", "ВП", "");
        for (const QString& id : userIds)
            FixtureBible::writeTranslation(dir.filePath("user/" + id + ".db"), "Invented " + id, id, "[" + id + "] ");
        service.openStored();
        model = std::make_unique<TranslationsViewModel>(
            TranslationsViewModel::Services{service, importer, [] { return std::optional<QString>(); }});
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    RecordingLogSink log;
    BibleDatabase database;
    FakeTranslationImporter importer;
    TranslationService service;
    std::unique_ptr<TranslationsViewModel> model;
};
