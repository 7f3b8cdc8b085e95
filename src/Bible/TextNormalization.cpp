/*
 * Splits text into characters as a reader sees them (grapheme clusters), and classifies, compares
 * and normalizes them with ICU. Most functions that walk characters go through forEachCharacter(),
 * which takes its offsets from characterBoundaries(); comparisons go through nfc(), so composed
 * and decomposed spellings match. words() chains these steps: lower case, apostrophes out, split,
 * normalize. The break iterator is kept per thread and the normalizer is shared by all threads.
 * When ICU cannot supply one of them, the code falls back to code points or to the text unchanged.
 */
#include "TextNormalization.h"

#include <algorithm>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/unistr.h>

#include <memory>

namespace TextNormalization {
namespace {

// The result borrows the caller's buffer and must not outlive it. The first argument says the text
// is not zero-terminated, as a view into a longer string is not.
icu::UnicodeString aliasOf(QStringView text)
{
    // Read-only alias over Qt's UTF-16 buffer: no copy.
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

// Copies by length, so the result owns its text and no terminator is needed.
QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Grapheme break iterators are costly to create; each thread keeps one.
icu::BreakIterator* characterBreaker()
{
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // A failed creation is remembered as null for the life of the thread, so callers have to
        // check the pointer.
        if (U_FAILURE(status))
            it.reset();
        return it;
    }();
    return breaker.get();
}

// Offsets at which characters begin, followed by text.size(). Boundaries are
// collected before any caller's work runs, so that work may itself split text
// with the same per-thread iterator.
std::vector<qsizetype> characterBoundaries(QStringView text)
{
    std::vector<qsizetype> bounds;
    if (text.isEmpty())
        return bounds;
    icu::BreakIterator* breaker = characterBreaker();
    if (!breaker) {  // ICU data missing: fall back to code points
        qsizetype i = 0;
        while (i < text.size()) {
            bounds.push_back(i);
            i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        }
        bounds.push_back(text.size());
        return bounds;
    }
    icu::UnicodeString alias = aliasOf(text);
    // The iterator refers to the alias, so the alias has to live through the whole walk. For "e",
    // a combining acute and "x" the offsets are 0, 2 and 3: the accent stays with its letter.
    breaker->setText(alias);
    for (int32_t b = breaker->first(); b != icu::BreakIterator::DONE; b = breaker->next())
        bounds.push_back(b);
    return bounds;
}

// Calls `visit(start, end)` for every character of the text, in order.
template <class Visit>
void forEachCharacter(QStringView text, Visit visit)
{
    const std::vector<qsizetype> bounds = characterBoundaries(text);
    // Written as i + 1 < size because the size is unsigned: with no bounds at all, size - 1 would
    // wrap around.
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
        visit(bounds[i], bounds[i + 1]);
}

const icu::Normalizer2* nfcNormalizer()
{
    // ICU owns this instance, so it is never deleted here; the static is set once, even when
    // several threads arrive together.
    static const icu::Normalizer2* normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return normalizer;
}

// A cheap scan by code unit that spares stripApostrophes() the split into characters. False must
// mean that no character would pass isApostrophe(), so canonical equivalents of the set belong
// here too. True is only a maybe: an apostrophe carrying a combining mark is found here but not
// removed there.
bool mayHoldApostrophe(QStringView text)
{
    for (QChar c : text) {
        char16_t u = c.unicode();
        for (char16_t a : apostropheLike)
            if (u == a)
                return true;
        // Greek oxia and varia are canonically equivalent to two of the set.
        if (u == u'\u1FFD' || u == u'\u1FEF')
            return true;
    }
    return false;
}

}  // namespace

QStringList characters(QStringView text)
{
    QStringList result;
    forEachCharacter(text, [&](qsizetype start, qsizetype end) {
        result.append(text.mid(start, end - start).toString());
    });
    return result;
}

Characters comparableCharacters(QStringView text)
{
    Characters result;
    // The number of code units is an upper bound, as a character takes at least one.
    result.reserve(static_cast<size_t>(text.size()));
    forEachCharacter(text, [&](qsizetype start, qsizetype end) {
        result.push_back(nfc(text.mid(start, end - start)));
    });
    return result;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    forEachCharacter(text, [&](qsizetype, qsizetype) { ++count; });
    return count;
}

// Turns a count of characters into a code unit offset. In "e", combining acute, "b", "c" the
// characters begin at 0, 2 and 3, so a count of 2 gives 3. A count at or past the number of
// characters gives the text's size.
qsizetype offsetOfCharacter(QStringView text, qsizetype count)
{
    if (count <= 0)
        return 0;
    qsizetype seen = 0;
    qsizetype offset = text.size();
    bool found = false;
    forEachCharacter(text, [&](qsizetype start, qsizetype) {
        if (!found && seen == count) {
            offset = start;
            found = true;
        }
        ++seen;
    });
    return offset;
}

// Returns 0 for empty text and a lone surrogate as its own value. The classifiers below judge a
// whole character by this code point, so combining marks after it have no say.
char32_t firstCodePoint(QStringView text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text[0].unicode();
}

// The Alphabetic property reaches beyond letters proper: Roman numeral signs such as Ⅷ have it
// too.
bool isLetter(QStringView character)
{
    return !character.isEmpty() && u_hasBinaryProperty(firstCodePoint(character), UCHAR_ALPHABETIC);
}

bool isCyrillic(QStringView character)
{
    UErrorCode status = U_ZERO_ERROR;
    // The order of the operands matters: the script lookup has to run before its status is read.
    return !character.isEmpty() && uscript_getScript(firstCodePoint(character), &status) == USCRIPT_CYRILLIC
        && U_SUCCESS(status);
}

// Accepts anything with a numeric type, so ½ and ² count as well as decimal digits.
bool isNumeric(QStringView character)
{
    return !character.isEmpty()
        && u_getIntPropertyValue(firstCodePoint(character), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

QString asciiDigits(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        // Only decimal digits are replaced: Arabic-Indic ٣ has the digit value 3 and becomes "3",
        // while ² is in another category and stays.
        if (cp > 0x7f && u_charType(UChar32(cp)) == U_DECIMAL_DIGIT_NUMBER)
            result.append(QChar(u'0' + u_charDigitValue(UChar32(cp))));
        else
            result.append(QString::fromUcs4(&cp, 1));
    }
    return result;
}

// Tab is a control character by category, so it is named apart; the no-break space is a space
// separator and counts. Line breaks do not.
bool isWhitespaceCodePoint(char32_t cp)
{
    return cp == U'\t' || u_charType(cp) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewlineCodePoint(char32_t cp)
{
    if (cp == U'\t' || (cp >= 0x0A && cp <= 0x0D) || cp == 0x85)
        return true;
    const int8_t type = u_charType(cp);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

bool isWhitespace(QStringView character)
{
    return !character.isEmpty() && isWhitespaceCodePoint(firstCodePoint(character));
}

// Follows Unicode's White_Space property, so unlike isWhitespace() it accepts line breaks too.
bool isWhiteSpaceProperty(QStringView character)
{
    return !character.isEmpty() && u_isUWhiteSpace(firstCodePoint(character));
}

bool isApostrophe(QStringView character)
{
    // Normalizing first turns the Greek look-alikes into members of the set. A result longer than
    // one unit, such as an apostrophe with a combining mark, is not an apostrophe.
    const QString normal = nfc(character);
    if (normal.size() != 1)
        return false;
    for (char16_t a : apostropheLike)
        if (normal[0].unicode() == a)
            return true;
    return false;
}

// Folds each run of white space and control characters into one space and shortens to
// maxCharacters with the ellipsis counted in. With a limit of 5, "ab", two line breaks and "cdef"
// become "ab cdef", seven characters, and the result is "ab c…".
QString oneLineName(QStringView text, qsizetype maxCharacters)
{
    // A character is rarely more than a few code units: a huge name is cut to a
    // generous prefix before the character-by-character work.
    const QStringView head = text.left(std::max<qsizetype>(maxCharacters, 1) * 16);
    QString line;
    line.reserve(head.size());
    bool space = false;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        const bool gap = isWhitespaceOrNewlineCodePoint(c.unicode()) || c.category() == QChar::Other_Control
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
        if (gap) {
            // The space is only noted here and written before the next visible character, so gaps
            // at either end leave nothing behind.
            space = !line.isEmpty();
            continue;
        }
        if (space)
            line += u' ';
        space = false;
        line += c;
    }
    // A text cut to the prefix gets the ellipsis even if its line would fit, since something was
    // left out.
    if (characterCount(line) <= maxCharacters && head.size() == text.size())
        return line;
    // Trimming keeps a space from standing before the ellipsis when the cut falls just after a
    // gap.
    return trimmed(QStringView(line).left(offsetOfCharacter(line, maxCharacters - 1))) + QStringLiteral("…");
}

QString trimmed(QStringView text)
{
    // Works on code points: a lone surrogate is never white space, so a unit-wise
    // scan that keeps surrogate pairs together is exact.
    qsizetype start = 0;
    qsizetype end = text.size();
    auto codePointAt = [&](qsizetype i, qsizetype& width) -> char32_t {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            width = 2;
            return QChar::surrogateToUcs4(text[i], text[i + 1]);
        }
        width = 1;
        return text[i].unicode();
    };
    while (start < end) {
        qsizetype width;
        if (!isWhitespaceOrNewlineCodePoint(codePointAt(start, width)))
            break;
        start += width;
    }
    // Stops at start, so text made of white space alone gives an empty string. Stepping back onto
    // the high half of a pair lets the code point be read whole.
    while (end > start) {
        qsizetype i = end - 1;
        if (text[i].isLowSurrogate() && i > start && text[i - 1].isHighSurrogate())
            --i;
        qsizetype width;
        if (!isWhitespaceOrNewlineCodePoint(codePointAt(i, width)))
            break;
        end = i;
    }
    return text.mid(start, end - start).toString();
}

QString lowercased(QStringView text)
{
    icu::UnicodeString copy(reinterpret_cast<const char16_t*>(text.utf16()),
                            static_cast<int32_t>(text.size()));
    // The root locale keeps the result independent of the system language; Turkish rules would map
    // "I" to a dotless i. The length can change, so offsets into the result need not fit the
    // original.
    copy.toLower(icu::Locale::getRoot());
    return toQString(copy);
}

QString nfc(QStringView text)
{
    const icu::Normalizer2* normalizer = nfcNormalizer();
    if (!normalizer)
        return text.toString();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString source = aliasOf(text);
    // Text already in normal form, the common case, skips the normalization.
    if (normalizer->isNormalized(source, status) && U_SUCCESS(status))
        return text.toString();
    // ICU calls do nothing when handed a failed status, so it is cleared in case the check above
    // failed.
    status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer->normalize(source, status);
    return U_SUCCESS(status) ? toQString(result) : text.toString();
}

bool equal(QStringView a, QStringView b)
{
    // Identical units settle it without normalizing; otherwise "й" as one code point equals "и"
    // followed by a combining breve.
    return a == b || nfc(a) == nfc(b);
}

bool equalIgnoringCase(QStringView a, QStringView b)
{
    const QString left = nfc(a);
    const QString right = nfc(b);
    UErrorCode status = U_ZERO_ERROR;
    // Case folding does not compose characters, hence the normalized inputs. The folding is full,
    // so "ß" equals "ss". An ICU failure counts as unequal.
    const int32_t order = u_strCaseCompare(reinterpret_cast<const UChar*>(left.utf16()), static_cast<int32_t>(left.size()),
                                           reinterpret_cast<const UChar*>(right.utf16()), static_cast<int32_t>(right.size()),
                                           U_FOLD_CASE_DEFAULT, &status);
    return U_SUCCESS(status) && order == 0;
}

QString stripApostrophes(QStringView text)
{
    if (!mayHoldApostrophe(text))
        return text.toString();
    QString result;
    result.reserve(text.size());
    forEachCharacter(text, [&](qsizetype start, qsizetype end) {
        QStringView character = text.mid(start, end - start);
        if (!isApostrophe(character))
            result.append(character);
    });
    return result;
}

QStringList words(QStringView text)
{
    // Apostrophes go before the split: a word with one inside stays a single word instead of
    // breaking in two there.
    const QString prepared = stripApostrophes(lowercased(text));
    QStringList result;
    QString current;
    forEachCharacter(prepared, [&](qsizetype start, qsizetype end) {
        QStringView character = QStringView(prepared).mid(start, end - start);
        if (isLetter(character) || isNumeric(character)) {
            current.append(character);
        } else if (!current.isEmpty()) {
            // Each word is normalized as it is closed, so both spellings of an accented letter
            // give the same word.
            result.append(nfc(current));
            current.clear();
        }
    });
    // Text that ends in a letter or number has no separator to close its last word.
    if (!current.isEmpty())
        result.append(nfc(current));
    return result;
}

QStringList queryWords(QStringView text)
{
    // Read no further than the words kept could reach: a word takes at least one
    // character and one separator.
    QStringList found = words(text.left(maxQueryWords * 64));
    // The first words are kept in typed order, repeats included.
    if (found.size() > maxQueryWords)
        found.resize(maxQueryWords);
    return found;
}

}  // namespace TextNormalization
