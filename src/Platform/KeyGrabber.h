#pragma once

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

signals:
    // The release of a grabbed combination's key, after its press.
    void released(QKeyCombination combination);
};
