#pragma once

#include "TranslationsViewModel.h"

#include <QCoreApplication>

// Imports through lampstride-cli beside the program, in a process of its own: the
// module library and the database writer stay out of the resident program, and the
// windows keep answering while a whole Bible is read.
class CliTranslationImporter : public TranslationImporter {
    Q_DECLARE_TR_FUNCTIONS(CliTranslationImporter)

public:
    // `cliPath` empty: lampstride-cli beside this program.
    explicit CliTranslationImporter(QString cliPath = QString());

    void listModules(std::function<void(QList<Module>)> done) override;
    void import(const QString& source, bool replace, std::function<void(Outcome)> done) override;

private:
    QString m_cliPath;
};
