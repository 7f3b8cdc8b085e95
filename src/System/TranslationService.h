#pragma once

#include "TranslationLibrary.h"

#include <QCoreApplication>

#include <optional>

class BibleDatabase;
class LogSink;
class SettingsStore;

// The translation in use: opened from the stored choice at the start, changed by the
// user's choice, and put into the one database object everything reads through.
class TranslationService {
    Q_DECLARE_TR_FUNCTIONS(TranslationService)

public:
    static const QString settingsKey;

    TranslationService(TranslationLibrary library, SettingsStore& settings, BibleDatabase& current, LogSink& log);

    // The stored choice, or the default; a stored one that is gone gives way to the
    // default with a message (problem()), and stays stored for when it comes back.
    void openStored();
    // `id` from now on, stored. When it does not open, the one in use stays and the
    // reason is returned.
    std::optional<QString> use(const QString& id);

    const TranslationLibrary& library() const { return m_library; }
    BibleDatabase& current() { return m_current; }
    QString currentId() const { return m_currentId; }
    // Why the one in use is not the chosen one, or that there is none; empty otherwise.
    QString problem() const { return m_problem; }

private:
    void announce();

    TranslationLibrary m_library;
    SettingsStore& m_settings;
    BibleDatabase& m_current;
    LogSink& m_log;
    QString m_currentId;
    QString m_problem;
};
