/*
 * Keeps one shared BibleDatabase filled with the chosen translation, replacing its contents so
 * that references to it stay valid. openStored() takes whatever the library falls back to, while
 * use() turns a fallback down and leaves database, id and setting as they were.
 */
#include "TranslationService.h"

#include "BibleDatabase.h"
#include "LogSink.h"
#include "SettingsStore.h"

const QString TranslationService::settingsKey = QStringLiteral("translation");

TranslationService::TranslationService(TranslationLibrary library, SettingsStore& settings, BibleDatabase& current,
                                       LogSink& log)
    : m_library(std::move(library)), m_settings(settings), m_current(current), m_log(log)
{
}

void TranslationService::openStored()
{
    // With nothing stored the id is empty, which asks the library for its default.
    TranslationLibrary::Opened opened = m_library.open(m_settings.stringValue(settingsKey).value_or(QString()));
    m_current.replaceWith(std::move(opened.database));
    m_currentId = opened.id;
    m_problem = opened.problem;
    if (!m_problem.isEmpty())
        m_log.log(QStringLiteral("translation"), LogSink::Level::Error, m_problem);
    announce();
}

std::optional<QString> TranslationService::use(const QString& id)
{
    TranslationLibrary::Opened opened = m_library.open(id);
    // A refusal can come with a fallback database, which is dropped here. With an empty id and
    // nothing to open, only `problem` holds the reason.
    if (!opened.refusal.isEmpty() || !opened.database) {
        const QString why = opened.refusal.isEmpty() ? opened.problem : opened.refusal;
        m_log.log(QStringLiteral("translation"), LogSink::Level::Error, why);
        return why;
    }
    m_current.replaceWith(std::move(opened.database));
    m_currentId = opened.id;
    m_problem.clear();
    // The id that was opened is stored, so an empty request is saved as the actual default.
    m_settings.setString(settingsKey, opened.id);
    announce();
    return std::nullopt;
}

void TranslationService::announce()
{
    if (m_current.isOpen())
        m_log.log(QStringLiteral("translation"), LogSink::Level::Default,
                  tr("Переклад: «%1» (%2)").arg(m_current.translation(), m_currentId));
}
