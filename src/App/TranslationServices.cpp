// The translation in use and the windows' view of the translations, over the settings
// file, the shared database object and lampstride-cli for importing.

#include "Shared.h"

#include "BibleDatabase.h"
#include "CliTranslationImporter.h"
#include "Qt/IniSettingsStore.h"
#include "Qt/QtLogSink.h"
#include "TranslationService.h"
#include "TranslationsViewModel.h"

#include <QCoreApplication>
#include <QFileDialog>

TranslationService& Shared::translation()
{
    // Built on the first call and never deleted, so the returned reference stays valid until the
    // process ends. Shared::database() is dereferenced at that moment, so it must already give an
    // object.
    static TranslationService* service = new TranslationService(
        TranslationLibrary::standard(), IniSettingsStore::standard(), *Shared::database(), QtLogSink::shared());
    return *service;
}

TranslationsViewModel& Shared::translationsView()
{
    static CliTranslationImporter* importer = new CliTranslationImporter;
    // The first call also builds the translation service if nothing has asked for it yet; later
    // calls return this same model.
    static TranslationsViewModel* model = new TranslationsViewModel({
        Shared::translation(),
        *importer,
        []() -> std::optional<QString> {
            const QString path = QFileDialog::getOpenFileName(
                nullptr, QCoreApplication::translate("TranslationServices", "Додати переклад"), QString(),
                QCoreApplication::translate("TranslationServices", "Переклади (*.xml *.osis *.usfm *.sfm *.tsv *.txt);;Усі файли (*)"));
            // A cancelled dialog gives an empty path; nullopt keeps that from being passed on as a
            // file name.
            if (path.isEmpty())
                return std::nullopt;
            return path;
        },
    });
    return *model;
}
