#pragma once

#include "Expected.h"

#include <QString>

// A failure of the verse database: the file is missing, SQLite refused a
// statement, or a row did not decode.
struct DatabaseError {
    enum class Kind { ResourceNotFound, Sqlite, Decoding };
    Kind kind = Kind::Sqlite;
    QString message;  // the cause in its own words (SQLite's, or what did not decode)
    bool operator==(const DatabaseError&) const = default;
};

// A value of the verse database, or its failure.
template <class T>
using Result = Expected<T, DatabaseError>;
