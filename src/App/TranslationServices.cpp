// The translation in use and the windows' view of the translations, over the settings
// file, the shared database object and lampstride-cli for importing.

#include "BibleDatabase.h"
#include "CliTranslationImporter.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtLogSink.h"
#include "TranslationService.h"
#include "TranslationsViewModel.h"

#include <QFileDialog>

TranslationService& TranslationService::shared()
{
    static TranslationService* service = new TranslationService(
        TranslationLibrary::standard(), IniSettingsStore::standard(), *BibleDatabase::shared(), QtLogSink::shared());
    return *service;
}

TranslationsViewModel& TranslationsViewModel::shared()
{
    static CliTranslationImporter* importer = new CliTranslationImporter;
    static TranslationsViewModel* model = new TranslationsViewModel({
        TranslationService::shared(),
        *importer,
        []() -> std::optional<QString> {
            const QString path = QFileDialog::getOpenFileName(
                nullptr, QStringLiteral("Додати переклад"), QString(),
                QStringLiteral("Переклади (*.xml *.osis *.usfm *.sfm *.tsv *.txt);;Усі файли (*)"));
            if (path.isEmpty())
                return std::nullopt;
            return path;
        },
    });
    return *model;
}
