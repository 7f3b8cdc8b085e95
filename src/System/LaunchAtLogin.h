#pragma once

#include <QString>

// Starting the program when the user logs in, as the tour and Settings switch it.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    virtual bool isEnabled() const = 0;
    // False when the change failed; the state is then as it was.
    virtual bool setEnabled(bool enabled) = 0;
};

// The program's login item: an XDG autostart entry,
// "<config>/autostart/com.lampstride.Lampstride.desktop".
namespace LaunchAtLogin {

// The entry as a LoginItem, starting this program.
LoginItem& autostartEntry();

QString entryPath();

// True when the entry exists and is not hidden or switched off.
bool isEnabled();
// Writes (atomically) or removes the entry; false when that failed, with nothing
// half-written left behind. `executable` is what the entry starts.
bool setEnabled(bool enabled, const QString& executable);
bool setEnabled(bool enabled);

}  // namespace LaunchAtLogin
