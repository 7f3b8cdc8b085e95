#pragma once

#include "BibleDatabase.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

// One translation on this machine.
struct InstalledTranslation {
    QString id;  // TranslationLibrary::shippedId, or the file's name without ".db"
    QString name;
    QString shortName;
    QString path;
    bool shipped = false;

    bool operator==(const InstalledTranslation&) const = default;
};

// The translations on this machine: the one that comes with the program (when the
// build had its text) and the ones the user imported into their data folder.
class TranslationLibrary {
    Q_DECLARE_TR_FUNCTIONS(TranslationLibrary)

public:
    static const QString shippedId;

    // `shippedPath` empty: the program came without a translation.
    TranslationLibrary(QString shippedPath, QString userFolder);
    // The shipped bible.db and $XDG_DATA_HOME/lampstride/translations.
    static TranslationLibrary standard();
    static QString standardUserFolder();

    // The shipped one first, then the user's by name. A file that does not open is
    // left out of the list and named in `unreadable`.
    QList<InstalledTranslation> installed(QStringList* unreadable = nullptr) const;

    struct Opened {
        std::unique_ptr<BibleDatabase> database;  // null: nothing could be opened
        QString id;                               // of the one opened
        QString refusal;  // why the one asked for did not open; empty when it did, or none was asked for
        QString problem;  // the refusal and what is used instead, or that there is none; empty otherwise
    };
    // The translation `id`; empty asks for the default: the shipped one, else the first
    // installed. One that is missing or does not open gives way to the default, with a
    // message saying so.
    Opened open(const QString& id) const;

private:
    // The files there are, in the order the default is looked for, none opened yet.
    struct Candidate {
        QString id;
        QString path;
        bool shipped = false;
    };
    QList<Candidate> candidates() const;

    QString m_shippedPath;
    QString m_userFolder;
};
