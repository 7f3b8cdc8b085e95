#pragma once

#include <QStringView>

#include <optional>

// Numbers as files, the database and the canonical query write them: ASCII digits
// only (no spaces, no other scripts' digits), within the signed 64-bit range.
namespace AsciiNumber {

// One or more digits.
std::optional<qint64> digits(QStringView text);
// An optional "+" or "-", then one or more digits (-2^63 included).
std::optional<qint64> signedInteger(QStringView text);

}  // namespace AsciiNumber
