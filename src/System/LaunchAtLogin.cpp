/*
 * Switches starting at login on and off by writing or deleting one desktop entry file in the
 * user's autostart folder. The file is the only state: isEnabled() reads it afresh on each call,
 * so edits made by other programs are seen. autostartEntry() wraps the free functions as a
 * LoginItem for callers that work through that interface.
 */
#include "LaunchAtLogin.h"

#include "DesktopEntry.h"
#include "ProgramPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace LaunchAtLogin {
namespace {

// A value of the entry's [Desktop Entry] group, or empty.
QString entryValue(const QByteArray& contents, const QByteArray& key)
{
    // Tracks whether the current line belongs to the main group, since other groups may carry the
    // same keys. Each header line sets or clears it, and the first match inside the group wins.
    bool inMainGroup = false;
    for (QByteArray line : contents.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.startsWith(key + '=') )
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    }
    return {};
}

}  // namespace

QString entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/com.lampstride.Lampstride.desktop");
}

bool isEnabled()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = file.readAll();
    if (!contents.contains("[Desktop Entry]"))
        return false;
    // A missing key reads as empty, which equals neither word, so an entry with neither key counts
    // as enabled. "Hidden=TRUE" disables it, as case is ignored.
    return entryValue(contents, "Hidden").compare(QLatin1String("true"), Qt::CaseInsensitive) != 0
        && entryValue(contents, "X-GNOME-Autostart-enabled").compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

bool setEnabled(bool enabled, const QString& executable)
{
    const QString path = entryPath();
    // Switching off what is already absent counts as success.
    if (!enabled)
        return !QFile::exists(path) || QFile::remove(path);

    if (executable.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The three values are filled in by a single arg() call, so a "%1" or "%3" inside the
    // program's path is not replaced in turn. Exec takes the path as an escaped argument, TryExec
    // takes it plain.
    const QString contents = QStringLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Lampstride\n"
        "Comment=%3\n"
        "Exec=%1\n"
        // Skipped at login once the program is gone (uninstalled, moved).
        "TryExec=%2\n"
        "Icon=com.lampstride.Lampstride\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n").arg(DesktopEntry::execArgument(executable), executable,
             QCoreApplication::translate("LaunchAtLogin", "Пошук і вставлення біблійних віршів"));
    // Written beside the entry and renamed over it: all or nothing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents.toUtf8());
    // commit() also fails if the write before it failed, so that result needs no check of its own.
    return file.commit();
}

bool setEnabled(bool enabled)
{
    return setEnabled(enabled, ProgramPath::command());
}

LoginItem& autostartEntry()
{
    class AutostartEntry final : public LoginItem {
    public:
        // The LaunchAtLogin:: prefix is required: without it the name would find this member and
        // call itself forever.
        bool isEnabled() const override { return LaunchAtLogin::isEnabled(); }
        bool setEnabled(bool enabled) override { return LaunchAtLogin::setEnabled(enabled); }
    };
    // Created on the first call and kept until the program ends; callers borrow the reference and
    // must not delete it.
    static AutostartEntry entry;
    return entry;
}

}  // namespace LaunchAtLogin
