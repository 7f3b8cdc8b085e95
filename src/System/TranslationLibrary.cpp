/*
 * Finds translation databases on disk and opens them. candidates() fixes one order, the shipped
 * path first and then the user folder's files by name, and both installed() and the fallback in
 * open() walk it, so the list and the default agree. Nothing is cached: each call reads the folder
 * again, and open() hands the database it opened over to its caller.
 */
#include "TranslationLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const QString TranslationLibrary::shippedId = QStringLiteral("shipped");

TranslationLibrary::TranslationLibrary(QString shippedPath, QString userFolder)
    : m_shippedPath(std::move(shippedPath)), m_userFolder(std::move(userFolder))
{
}

TranslationLibrary TranslationLibrary::standard()
{
    return TranslationLibrary(BibleDatabase::resourcePath(), standardUserFolder());
}

QString TranslationLibrary::standardUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lampstride/translations");
}

QList<TranslationLibrary::Candidate> TranslationLibrary::candidates() const
{
    QList<Candidate> found;
    if (!m_shippedPath.isEmpty())
        found.append({shippedId, m_shippedPath, true});
    const QFileInfoList files = QDir(m_userFolder).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // A user's own "shipped.db" is passed over because open() maps that id to m_shippedPath
        // and could not reach it. completeBaseName() cuts only the last suffix, so "a.b.db" gets
        // the id "a.b", from which open() builds the file name again.
        if (file.completeBaseName() != shippedId)  // the shipped one keeps its name
            found.append({file.completeBaseName(), file.absoluteFilePath(), false});
    }
    return found;
}

QList<InstalledTranslation> TranslationLibrary::installed(QStringList* unreadable) const
{
    QList<InstalledTranslation> found;
    for (const Candidate& candidate : candidates()) {
        Result<std::unique_ptr<BibleDatabase>> opened = BibleDatabase::open(candidate.path);
        if (opened) {
            // The database closes at the end of this pass, so the list keeps its own strings.
            const BibleDatabase& database = *opened.value();
            found.append({candidate.id, database.translation(), database.shortName(), database.path(), candidate.shipped});
        } else if (unreadable) {
            unreadable->append(candidate.path);
        }
    }
    return found;
}

TranslationLibrary::Opened TranslationLibrary::open(const QString& id) const
{
    // 1. The one asked for.
    QString why;
    if (!id.isEmpty()) {
        const QString path = id == shippedId ? m_shippedPath : m_userFolder + u'/' + id + QStringLiteral(".db");
        // Checked before opening so that a missing file and an unreadable one get different
        // messages.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            Result<std::unique_ptr<BibleDatabase>> opened = BibleDatabase::open(path);
            if (opened)
                return {std::move(opened).value(), id, QString(), QString()};
            why = tr("Переклад «%1» не відкривається (%2)").arg(id, opened.error().message);
        } else {
            why = tr("Переклад «%1» не знайдено").arg(id);
        }
    }

    // 2. The default: the shipped one, else the first that opens (each file opened once).
    for (const Candidate& candidate : candidates()) {
        Result<std::unique_ptr<BibleDatabase>> opened = BibleDatabase::open(candidate.path);
        if (!opened)
            continue;
        std::unique_ptr<BibleDatabase> database = std::move(opened).value();
        // An empty `why` here means no id was given, so taking the default is no problem to
        // report.
        const QString problem =
            why.isEmpty() ? QString() : tr("%1 — натомість «%2».").arg(why, database->translation());
        return {std::move(database), candidate.id, why, problem};
    }

    // 3. None at all.
    const QString none = tr("Перекладу немає — додайте його в Налаштуваннях (Загальні → Переклад).");
    return {nullptr, QString(), why, why.isEmpty() ? none : why + QStringLiteral(". ") + none};
}
