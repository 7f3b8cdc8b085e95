#pragma once

#include "Expected.h"

#include <QString>

// Why a source could not be read, naming the place where it can ("file:line: …").
struct ImportFailure {
    QString message;
    bool operator==(const ImportFailure&) const = default;
};

// What a reader of a source gives: its value, or why there is none.
template <class T>
using ImportResult = Expected<T, ImportFailure>;
