#pragma once

#include "SettingsStore.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>
#include <optional>

class LogSink;

// The user's settings as an INI file in the config folder (XDG_CONFIG_HOME, usually
// ~/.config), through QSettings. Every write is synced to disk at once.
//
// INI keeps no types: a Boolean comes back as the word "true", a list of one string
// as that string, an empty list as "@Invalid()". The reads here know which type they
// want and undo those foldings.
//
// A file QSettings would not read as it stands (a quote left open folds the sections
// after it into one value; stray bytes drop lines) is copied beside itself before a
// write replaces it — checked before every write, as the file may change while the
// program runs — and the copy named in the log. A write that cannot reach the
// disk (a read-only folder) is said once, in the log and through saveProblem().
class IniSettingsStore : public SettingsStore {
    Q_DECLARE_TR_FUNCTIONS(IniSettingsStore)

public:
    // The store named `name` in the user's config folder: "<config>/<name>.ini".
    IniSettingsStore(const QString& name, LogSink* log);
    // The store in one given file.
    static std::unique_ptr<IniSettingsStore> atPath(const QString& path, LogSink* log = nullptr);
    // The program's own store, "com.lampstride.Lampstride".
    static IniSettingsStore& standard();

    QString fileName() const;
    // Why the settings are not being saved, once a write failed; nothing otherwise.
    std::optional<QString> saveProblem() const { return m_saveProblem; }
    // Whether QSettings reads every line of the bytes as what it says.
    static bool readsCleanly(const QByteArray& bytes);

    bool contains(const QString& key) const override;
    std::optional<bool> boolValue(const QString& key) const override;
    std::optional<QString> stringValue(const QString& key) const override;
    std::optional<QStringList> stringListValue(const QString& key) const override;
    std::optional<qint64> integerValue(const QString& key) const override;

    void setBool(const QString& key, bool value) override;
    void setString(const QString& key, const QString& value) override;
    void setStringList(const QString& key, const QStringList& value) override;
    void setInteger(const QString& key, qint64 value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;
    QVariant rawValue(const QString& key) const override;
    void setRawValue(const QString& key, const QVariant& value) override;

private:
    IniSettingsStore(std::unique_ptr<QSettings> settings, LogSink* log);
    void write(const QString& key, const QVariant& value);
    // Before a write: the copy of the file on disk, when it does not read cleanly.
    // After it: whether it reached the disk.
    void keepDamagedFile();
    void checkSaved();

    std::unique_ptr<QSettings> m_settings;
    LogSink* m_log;
    std::optional<QString> m_saveProblem;
};
