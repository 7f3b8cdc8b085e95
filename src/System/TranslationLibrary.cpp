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

namespace {

std::optional<InstalledTranslation> describe(const QString& id, const QString& path, bool shipped, QString* error)
{
    Result<std::unique_ptr<BibleDatabase>> opened = BibleDatabase::open(path);
    if (!opened) {
        if (error)
            *error = opened.error().message;
        return std::nullopt;
    }
    const BibleDatabase& database = *opened.value();
    return InstalledTranslation{id, database.translation(), database.shortName(), database.path(), shipped};
}

}  // namespace

QList<InstalledTranslation> TranslationLibrary::installed(QStringList* unreadable) const
{
    QList<InstalledTranslation> found;
    const auto add = [&](const QString& id, const QString& path, bool shipped) {
        if (std::optional<InstalledTranslation> translation = describe(id, path, shipped, nullptr))
            found.append(*translation);
        else if (unreadable)
            unreadable->append(path);
    };
    if (!m_shippedPath.isEmpty())
        add(shippedId, m_shippedPath, true);
    const QFileInfoList files = QDir(m_userFolder).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (file.completeBaseName() != shippedId)  // the shipped one keeps its name
            add(file.completeBaseName(), file.absoluteFilePath(), false);
    }
    return found;
}

TranslationLibrary::Opened TranslationLibrary::open(const QString& id) const
{
    const auto openFile = [](const QString& path, QString& error) -> std::unique_ptr<BibleDatabase> {
        Result<std::unique_ptr<BibleDatabase>> opened = BibleDatabase::open(path);
        if (!opened) {
            error = opened.error().message;
            return nullptr;
        }
        return std::move(opened).value();
    };

    // 1. The one asked for.
    QString why;
    if (!id.isEmpty()) {
        const QString path = id == shippedId ? m_shippedPath : m_userFolder + u'/' + id + QStringLiteral(".db");
        QString error;
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            if (std::unique_ptr<BibleDatabase> database = openFile(path, error))
                return {std::move(database), id, QString(), QString()};
            why = QStringLiteral("Переклад «%1» не відкривається (%2)").arg(id, error);
        } else {
            why = QStringLiteral("Переклад «%1» не знайдено").arg(id);
        }
    }

    // 2. The default: the shipped one, else the first that opens.
    for (const InstalledTranslation& candidate : installed()) {
        QString error;
        if (std::unique_ptr<BibleDatabase> database = openFile(candidate.path, error)) {
            const QString problem = why.isEmpty()
                ? QString()
                : why + QStringLiteral(" — натомість «%1».").arg(candidate.name);
            return {std::move(database), candidate.id, why, problem};
        }
    }

    // 3. None at all.
    const QString none = QStringLiteral("Перекладу немає — додайте його в Налаштуваннях (Загальні → Переклад).");
    return {nullptr, QString(), why, why.isEmpty() ? none : why + QStringLiteral(". ") + none};
}
