#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class TranslationService;

// Another program does the importing (it holds the module library and the writer, and
// a long import never stalls the windows); this is what the windows ask of it.
class TranslationImporter {
public:
    struct Module {
        QString name;
        QString description;
        QString language;
    };
    struct Outcome {
        std::optional<QString> installed;  // the id of the translation installed; nothing when none was
        QString message;                   // what was imported and left out, or why it failed
        bool wouldReplace = false;         // not imported: a translation of that name is installed
    };

    virtual ~TranslationImporter() = default;
    // Installed SWORD Bible modules.
    virtual void listModules(std::function<void(QList<Module>)> done) = 0;
    // A module name or a file path, into the user's translations folder; an installed
    // translation of the same name is replaced only when `replace` says so.
    virtual void import(const QString& source, bool replace, std::function<void(Outcome)> done) = 0;
};

// The translations as Settings and the tour show them: the ones installed, the one in
// use, and adding one from an installed module or a file.
class TranslationsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    Q_PROPERTY(QVariantList installed READ installed NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool hasTranslation READ hasTranslation NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(QString currentShortName READ currentShortName NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QVariantList modules READ modules NOTIFY modulesChanged)
    Q_PROPERTY(bool modulesLoaded READ modulesLoaded NOTIFY modulesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY statusChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // An import that would replace an installed translation waits for the user's yes.
    Q_PROPERTY(bool replaceAsked READ replaceAsked NOTIFY statusChanged)

public:
    struct Services {
        TranslationService& translations;
        TranslationImporter& importer;
        std::function<std::optional<QString>()> pickFile;  // a file to import, or nothing
    };

    explicit TranslationsViewModel(const Services& services, QObject* parent = nullptr);

    QVariantList installed() const;
    int currentIndex() const;
    bool hasTranslation() const;
    QString currentName() const;
    QString currentShortName() const;
    QString problem() const;
    QVariantList modules() const { return m_modules; }
    bool modulesLoaded() const { return m_modulesLoaded; }
    bool busy() const { return m_busy; }
    QString status() const { return m_status; }
    bool replaceAsked() const { return m_pendingReplace.has_value(); }

    // Reads the installed ones again (another program may have imported one).
    void reload();
    // From now on the translation `id`.
    Q_INVOKABLE void use(const QString& id);
    // Asks for the installed SWORD modules (once; again after an import).
    Q_INVOKABLE void loadModules();
    Q_INVOKABLE void importModule(const QString& name);
    Q_INVOKABLE void importFile();
    // The user's answer to replacing an installed translation.
    Q_INVOKABLE void answerReplace(bool replace);

signals:
    void changed();
    void modulesChanged();
    void statusChanged();

private:
    void import(const QString& source, const QString& shownAs, bool replace = false);
    void setStatus(bool busy, const QString& status);

    Services m_services;
    QVariantList m_installed;
    QString m_useProblem;  // the last choice that did not open
    QVariantList m_modules;
    bool m_modulesLoaded = false;
    bool m_modulesRequested = false;
    bool m_busy = false;
    QString m_status;
    struct Pending {
        QString source;
        QString shownAs;
    };
    std::optional<Pending> m_pendingReplace;
};
