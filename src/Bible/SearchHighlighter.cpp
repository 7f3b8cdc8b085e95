#include "SearchHighlighter.h"

#include "TextNormalization.h"

#include <QHash>

#include <unicode/uniset.h>

#include <memory>

namespace SearchHighlighter {
namespace {

// Compiling a pattern that holds \p{L} costs a few hundred microseconds, and the
// view highlights every row it draws with the same few words: each thread keeps
// the patterns it compiled lately (measured: 315 µs → 4 µs per row).
std::shared_ptr<const IcuRegex> compiled(const QString& pattern)
{
    thread_local QHash<QString, std::shared_ptr<const IcuRegex>> cache;
    if (auto found = cache.constFind(pattern); found != cache.cend())
        return *found;
    if (cache.size() >= 64)
        cache.clear();
    std::optional<IcuRegex> regex = IcuRegex::compile(pattern);
    std::shared_ptr<const IcuRegex> entry = regex ? std::make_shared<const IcuRegex>(std::move(*regex)) : nullptr;
    cache.insert(pattern, entry);
    return entry;
}

QString apostropheLiterals()
{
    QString apostrophes;
    for (char16_t a : TextNormalization::apostropheLike)
        apostrophes += IcuRegex::escaped(QStringView(&a, 1));
    return apostrophes;
}

}  // namespace

const QString& wordCharacterClass()
{
    // A letter, a number or an apostrophe, and the few characters that equal one of
    // those when case is ignored (U+0345, a combining mark, folds to "ι"). Closed
    // under case like this, the class means the same with or without the
    // case-insensitive flag: the pattern gives that flag to the word alone, as
    // closing \p{L} over case once more on every compilation would cost milliseconds.
    static const QString wordClass = [] {
        const QString base = QStringLiteral("[\\p{L}\\p{N}") + apostropheLiterals() + u']';
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeSet set(icu::UnicodeString(reinterpret_cast<const UChar*>(base.utf16()), base.size()), status);
        icu::UnicodeSet closed(set);
        closed.closeOver(USET_CASE_INSENSITIVE);
        closed.removeAll(set);
        closed.removeAllStrings();  // (full foldings such as ß → "ss"; a class matches one character)
        QString extra;
        for (int32_t i = 0; U_SUCCESS(status) && i < closed.size(); ++i) {
            const char32_t c = closed.charAt(i);
            extra += IcuRegex::escaped(QString::fromUcs4(&c, 1));
        }
        return QStringLiteral("[\\p{L}\\p{N}") + apostropheLiterals() + extra + u']';
    }();
    return wordClass;
}

std::vector<Range> ranges(QStringView query, QStringView text, bool includeOtherWordForms)
{
    // 1. Query words, split the same way as search terms.
    const QStringList words = TextNormalization::queryWords(query);
    if (words.isEmpty())
        return {};

    // 2. A word character (letter, number or apostrophe), and one optional apostrophe.
    const QString& wordCharacter = wordCharacterClass();
    static const QString optionalApostrophe = u'[' + apostropheLiterals() + QStringLiteral("]?");

    std::vector<Range> result;
    for (const QString& word : words) {
        // 3.1 Each character literal, an apostrophe allowed between any two.
        QStringList literals;
        for (const QString& character : TextNormalization::characters(word))
            literals.append(IcuRegex::escaped(character));
        const QString joined = literals.join(optionalApostrophe);
        // 3.2 Longer forms of words of three or more characters.
        const QString suffix = includeOtherWordForms && TextNormalization::characterCount(word) > 2
            ? wordCharacter + u'*'
            : QString();
        // 3.3 A whole word: no word character just before or after.
        const QString pattern = QStringLiteral("(?<!") + wordCharacter + QStringLiteral(")(?i:") + joined
            + u')' + suffix + QStringLiteral("(?!") + wordCharacter + u')';
        // 3.4 Case-insensitive (the flag on the word; the class is closed under case);
        //     a pattern that does not compile contributes nothing.
        const std::shared_ptr<const IcuRegex> regex = compiled(pattern);
        if (!regex)
            continue;
        // 3.5 Every non-overlapping match.
        for (const Range& range : regex->allMatches(text))
            result.push_back(range);
    }
    // 4. Every word's ranges, in the order found.
    return result;
}

}  // namespace SearchHighlighter
