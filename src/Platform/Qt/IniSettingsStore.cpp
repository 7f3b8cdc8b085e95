/*
 * Wraps one QSettings object with typed reads and with writes that guard the file on disk. Each
 * setter goes through write(), and remove() follows the same order: inspect the file and copy it
 * if damaged, change the value, sync, then look at the status. The reads leave the file alone and
 * turn the looser INI values back into the wanted type. The first access error is kept in
 * m_saveProblem and stays there for the life of the store.
 */
#include "IniSettingsStore.h"

#include "LogSink.h"
#include "QtLogSink.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>

IniSettingsStore::IniSettingsStore(const QString& name, LogSink* log)
    : IniSettingsStore(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, name), log)
{
}

IniSettingsStore::IniSettingsStore(std::unique_ptr<QSettings> settings, LogSink* log)
    : m_settings(std::move(settings)), m_log(log)
{
}

std::unique_ptr<IniSettingsStore> IniSettingsStore::atPath(const QString& path, LogSink* log)
{
    // Plain new, since std::make_unique cannot reach the private constructor.
    return std::unique_ptr<IniSettingsStore>(
        new IniSettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat), log));
}

IniSettingsStore& IniSettingsStore::standard()
{
    // Built on the first call. The shared sink is constructed before the store, so it is destroyed
    // after it.
    static IniSettingsStore store(QStringLiteral("com.lampstride.Lampstride"), &QtLogSink::shared());
    return store;
}

bool IniSettingsStore::readsCleanly(const QByteArray& bytes)
{
    // 1. Text: UTF-8 without control characters other than tabs and line ends.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    // 2. Each line (a trailing backslash continues it) a comment, a section, or a key
    //    with a value whose quotes are closed.
    QString line;
    for (const QString& physical : text.split(u'\n')) {
        line += physical.trimmed();
        if (line.endsWith(u'\\')) {
            line.chop(1);
            continue;
        }
        // Taking the text also empties the buffer for the next line.
        const QString whole = std::exchange(line, QString());
        if (whole.isEmpty() || whole.startsWith(u';') || whole.startsWith(u'#'))
            continue;
        if (whole.startsWith(u'[')) {
            if (!whole.endsWith(u']'))
                return false;
            continue;
        }
        const qsizetype equals = whole.indexOf(u'=');
        // Refuses a line without an equals sign (-1) and one with an empty key (0), such as "=5".
        if (equals <= 0)
            return false;
        bool quoted = false;
        for (qsizetype i = equals + 1; i < whole.size(); ++i) {
            // A backslash hides the character after it: "a\"b" toggles twice and ends closed,
            // while "a\" toggles once and stays open.
            if (whole[i] == u'\\')
                ++i;
            else if (whole[i] == u'"')
                quoted = !quoted;
        }
        if (quoted)
            return false;
    }
    // Text is left over only when the very last line ends in a backslash.
    return line.isEmpty();
}

void IniSettingsStore::keepDamagedFile()
{
    // Looked at before every write, not once at the start: the file may be changed while
    // the program runs (by hand, by a synchronising tool), and the write would fold into
    // one value what QSettings cannot read.
    const QString original = m_settings->fileName();
    QFile file(original);
    // A file that cannot be opened, such as one not created yet, gives nothing to copy.
    if (!file.open(QIODevice::ReadOnly) || readsCleanly(file.readAll()))
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = original + QStringLiteral(".damaged-") + stamp;
    // QFile::copy does not overwrite, so a free name is sought: the plain stamp first, then the
    // stamp with -2, -3 and so on.
    for (int n = 2; QFile::exists(copy); ++n)
        copy = original + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    const bool kept = QFile::copy(original, copy);
    if (m_log)
        m_log->log(QStringLiteral("settings"), LogSink::Level::Error,
                   kept ? tr("Файл налаштувань %1 був пошкоджений: те, що вдалося прочитати, зберігається "
                                         "далі, а його копію як є збережено в %2").arg(original, copy)
                        : tr("Файл налаштувань %1 був пошкоджений, і копію не вдалося зберегти (%2)")
                              .arg(original, copy));
}

void IniSettingsStore::checkSaved()
{
    // Only an access error counts here, and a problem already recorded is not logged again.
    if (m_settings->status() != QSettings::AccessError || m_saveProblem)
        return;
    m_saveProblem = tr("Налаштування не зберігаються: файл %1 не вдається записати "
                                   "(перевірте права на теку налаштувань). Зміни діятимуть лише до виходу з програми.")
                        .arg(m_settings->fileName());
    if (m_log)
        m_log->log(QStringLiteral("settings"), LogSink::Level::Error, *m_saveProblem);
}

QString IniSettingsStore::fileName() const
{
    return m_settings->fileName();
}

bool IniSettingsStore::contains(const QString& key) const
{
    return m_settings->contains(key);
}

std::optional<bool> IniSettingsStore::boolValue(const QString& key) const
{
    return SettingsValues::toBool(m_settings->value(key));
}

std::optional<QString> IniSettingsStore::stringValue(const QString& key) const
{
    return SettingsValues::toString(m_settings->value(key));
}

std::optional<QStringList> IniSettingsStore::stringListValue(const QString& key) const
{
    // Asked first because a missing key and a stored "@Invalid()" both read as an invalid
    // QVariant; only the former means no value.
    if (!m_settings->contains(key))
        return std::nullopt;
    const QVariant v = m_settings->value(key);
    if (v.typeId() == QMetaType::QString)  // a list of one string
        return QStringList{v.toString()};
    if (v.typeId() == QMetaType::UnknownType)  // "@Invalid()": how an empty list is written
        return QStringList{};
    return SettingsValues::toStringList(v);
}

std::optional<qint64> IniSettingsStore::integerValue(const QString& key) const
{
    return SettingsValues::toInteger(m_settings->value(key));
}

void IniSettingsStore::write(const QString& key, const QVariant& value)
{
    // The copy must come before sync(), which replaces the file, and the check after it, since
    // sync() is what sets the status.
    keepDamagedFile();
    m_settings->setValue(key, value);
    m_settings->sync();
    checkSaved();
}

void IniSettingsStore::setBool(const QString& key, bool value)
{
    write(key, value);
}

void IniSettingsStore::setString(const QString& key, const QString& value)
{
    write(key, value);
}

void IniSettingsStore::setStringList(const QString& key, const QStringList& value)
{
    write(key, value);
}

void IniSettingsStore::setInteger(const QString& key, qint64 value)
{
    write(key, value);
}

void IniSettingsStore::remove(const QString& key)
{
    // Removing a key rewrites the file too, so it needs the same guards as write().
    keepDamagedFile();
    m_settings->remove(key);
    m_settings->sync();
    checkSaved();
}

QStringList IniSettingsStore::keys() const
{
    return m_settings->allKeys();
}

QVariant IniSettingsStore::rawValue(const QString& key) const
{
    // The foldings are not undone here: a list of one string comes back as a string.
    return m_settings->value(key);
}

void IniSettingsStore::setRawValue(const QString& key, const QVariant& value)
{
    write(key, value);
}
