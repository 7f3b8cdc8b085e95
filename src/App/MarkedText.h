#pragma once

#include <string>

// The texts of the parts that print before Qt runs, or run without it (the launcher, the
// channel, the first lines of the program's start): marked with QT_TRANSLATE_NOOP so that
// lupdate puts them in the catalogue beside every other text, and printed as written.
// (Qt's own definition is the same, so either may come first.)
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace MarkedText {

// The text with "%1" and "%2" filled in, so that the catalogue holds whole sentences
// rather than pieces glued around a path. In one pass: a "%2" inside the path that
// fills "%1" stays as it is.
inline std::string filled(const std::string& text, const std::string& first, const std::string& second = {})
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace MarkedText
