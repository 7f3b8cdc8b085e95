#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <optional>

// Reads the clipboard that another program owns, never waiting past a deadline:
// an owner that is stopped or busy must not freeze the program.
class SelectionReader {
public:
    virtual ~SelectionReader() = default;
    // Whether any program owns the clipboard (asked of the display server, which always answers).
    virtual bool hasOwner() = 0;
    // The owner's format names as it declares them; nothing when it does not answer in time.
    virtual std::optional<QStringList> targets(QDeadlineTimer deadline) = 0;
    // The bytes of one format; nothing when the owner refuses it or does not answer in time.
    virtual std::optional<QByteArray> convert(const QString& target, QDeadlineTimer deadline) = 0;
};
