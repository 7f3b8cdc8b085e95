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
// rather than pieces glued around a path.
inline std::string filled(std::string text, const std::string& first, const std::string& second = {})
{
    for (const auto& [mark, value] : {std::pair<const char*, const std::string&>{"%1", first}, {"%2", second}})
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}

}  // namespace MarkedText
