/*
 * Parses text strictly into a signed 64-bit integer, giving nullopt for malformed or out-of-range
 * input; digits() refuses a sign, then leaves the rest to signedInteger().
 */
#include "AsciiNumber.h"

#include <limits>

namespace AsciiNumber {

std::optional<qint64> signedInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the minimum value fits.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        const int digit = text[i].unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined: from -922337203685477580
        // a digit 8 passes and reaches the minimum, while a 9 is refused.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<qint64> digits(QStringView text)
{
    if (text.isEmpty() || text.front() == u'+' || text.front() == u'-')
        return std::nullopt;
    return signedInteger(text);
}

}  // namespace AsciiNumber
