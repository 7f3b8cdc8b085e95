#pragma once

#include <QString>

#include <optional>

#include <QKeyCombination>
#include <QObject>

// System-wide key combinations: taken from every other program while grabbed.
class KeyGrabber : public QObject {
    Q_OBJECT

public:
    enum class Result {
        Grabbed,
        Taken,        // another program holds the combination
        Unsupported,  // the key cannot be grabbed on this keyboard
    };

    using QObject::QObject;
    ~KeyGrabber() override = default;
    virtual Result grab(QKeyCombination combination) = 0;
    virtual void ungrab(QKeyCombination combination) = 0;
    // Asks without keeping it: would a grab succeed now?
    virtual bool isTakenElsewhere(QKeyCombination combination) = 0;
    // Who holds it, as the desktop names the holder ("KRunner"), where the desktop says;
    // nothing where it cannot tell (the caller then names the desktop).
    virtual std::optional<QString> holderOf(QKeyCombination) { return std::nullopt; }

signals:
    // The release of a grabbed combination's key, after its press.
    void released(QKeyCombination combination);
};
