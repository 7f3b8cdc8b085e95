/*
 * Keeps a list of the installed translations ready for QML and passes choices and imports on to
 * the two services. An import is asynchronous: import() marks the model busy, and the importer's
 * callback either reports the outcome or, where a translation would be replaced, parks the request
 * until answerReplace(). Only one import runs at a time, and each callback holds a QPointer
 * because the model may be gone when the answer comes.
 */
#include "TranslationsViewModel.h"

#include "BibleDatabase.h"
#include "TranslationService.h"

#include <QFileInfo>
#include <QPointer>

TranslationsViewModel::TranslationsViewModel(const Services& services, QObject* parent)
    : QObject(parent), m_services(services)
{
    reload();
}

void TranslationsViewModel::reload()
{
    m_installed.clear();
    for (const InstalledTranslation& t : m_services.translations.library().installed()) {
        // The title adds the short name only where it differs: "Alpha" with "A" reads "Alpha (A)",
        // "Alpha" with "Alpha" just "Alpha".
        m_installed.append(QVariantMap{{"id", t.id},
                                       {"name", t.name},
                                       {"shortName", t.shortName},
                                       {"title", t.name == t.shortName ? t.name : t.name + QStringLiteral(" (") + t.shortName + u')'},
                                       {"shipped", t.shipped}});
    }
    emit changed();
}

QVariantList TranslationsViewModel::installed() const
{
    return m_installed;
}

int TranslationsViewModel::currentIndex() const
{
    const QString id = m_services.translations.currentId();
    // The id is live but the list dates from the last reload(), so a translation installed since
    // then gives −1, as does an id that is not installed.
    for (qsizetype i = 0; i < m_installed.size(); ++i) {
        if (m_installed[i].toMap().value(QStringLiteral("id")).toString() == id)
            return int(i);
    }
    return -1;
}

bool TranslationsViewModel::hasTranslation() const
{
    return m_services.translations.current().isOpen();
}

QString TranslationsViewModel::currentName() const
{
    return hasTranslation() ? m_services.translations.current().translation() : tr("немає");
}

QString TranslationsViewModel::currentShortName() const
{
    return m_services.translations.current().shortName();
}

QString TranslationsViewModel::problem() const
{
    // A failed choice made here comes before the service's own problem, until a later choice
    // succeeds and empties it.
    return m_useProblem.isEmpty() ? m_services.translations.problem() : m_useProblem;
}

void TranslationsViewModel::use(const QString& id)
{
    // The id alone is not enough: choosing a translation that is current but did not open tries it
    // again.
    if (id == m_services.translations.currentId() && hasTranslation())
        return;
    // No value means success and clears the earlier problem. The reload follows in both cases,
    // since its changed() makes the views read the index and the problem again.
    m_useProblem = m_services.translations.use(id).value_or(QString());
    reload();
}

void TranslationsViewModel::loadModules()
{
    if (m_modulesRequested)
        return;
    m_modulesRequested = true;
    QPointer<TranslationsViewModel> self(this);
    m_services.importer.listModules([self](QList<TranslationImporter::Module> modules) {
        if (!self)
            return;
        self->m_modules.clear();
        for (const TranslationImporter::Module& m : modules) {
            self->m_modules.append(QVariantMap{{"name", m.name}, {"description", m.description}, {"language", m.language}});
        }
        // Set for an empty list too, so a view can tell "no modules" from "no answer yet".
        self->m_modulesLoaded = true;
        emit self->modulesChanged();
    });
}

void TranslationsViewModel::importModule(const QString& name)
{
    import(name, name);
}

void TranslationsViewModel::importFile()
{
    // Checked before the dialog opens, so the user does not pick a file that import() would then
    // drop.
    if (m_busy || !m_services.pickFile)
        return;
    if (const std::optional<QString> path = m_services.pickFile())
        import(*path, QFileInfo(*path).fileName());
}

void TranslationsViewModel::import(const QString& source, const QString& shownAs, bool replace)
{
    if (m_busy)
        return;
    // A new import withdraws an unanswered question. This comes before setStatus() because
    // replaceAsked has no signal of its own and is announced by statusChanged().
    m_pendingReplace.reset();
    setStatus(true, tr("Імпорт «%1»…").arg(shownAs));
    QPointer<TranslationsViewModel> self(this);
    m_services.importer.import(source, replace, [self, source, shownAs](TranslationImporter::Outcome outcome) {
        if (!self)
            return;
        // An installed translation of that name: replaced only on the user's yes.
        if (outcome.wouldReplace) {
            self->m_pendingReplace = Pending{source, shownAs};
            self->setStatus(false, tr("Переклад із такою назвою вже встановлено. Замінити його «%1»?").arg(shownAs));
            return;
        }
        // A new translation is the one the user wants to read: it is used at once (and
        // opened anew when it replaced the one in use).
        if (outcome.installed)
            self->m_useProblem = self->m_services.translations.use(*outcome.installed).value_or(QString());
        // The service was asked directly above because use() of this class returns early for the
        // open current id, which is the very case of a translation just replaced. The list is read
        // again even when nothing was installed.
        self->reload();
        self->setStatus(false, outcome.message);
    });
}

void TranslationsViewModel::answerReplace(bool replace)
{
    // Taking the request also clears it, so a second answer finds nothing and does nothing. Either
    // branch ends in setStatus(), unless import() is busy, and that tells the views the question
    // is gone.
    const std::optional<Pending> pending = std::exchange(m_pendingReplace, std::nullopt);
    if (!pending)
        return;
    if (replace)
        import(pending->source, pending->shownAs, true);
    else
        setStatus(false, tr("Встановлений переклад залишено як є."));
}

void TranslationsViewModel::setStatus(bool busy, const QString& status)
{
    m_busy = busy;
    m_status = status;
    emit statusChanged();
}
