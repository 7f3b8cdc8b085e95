#pragma once

#include "TranslationImport.h"

// Bible modules of the SWORD library (libsword): those Bible study programs install in
// ~/.sword and /usr/share/sword (Debian packages them as sword-text-*). A module's text
// is read as plain text with its markup stripped, and its versification mapped onto the
// catalog's: the catalog counts chapters and verses as the KJV versification does, but
// for Malachi 4:1–6, which it writes 3:19–24.
namespace SwordImport {

struct Module {
    QString name;         // "engWEB2015eb"
    QString description;  // "World English Bible with Deuterocanon"
    QString language;     // "en"
    QString versification;
};

// The Bible text modules installed for this user and system.
QList<Module> bibleModules();

// The Bible module a user means by `name`: its own name, or — in any case — its name
// or its abbreviation ("WEB", "kjv") where that names one module. For none or
// several, why.
ImportResult<QString> resolve(const QString& name);

// A module's verses (`moduleName` as resolve() gives it); an unknown module or one
// without verses of the 66 books is an error. Words the OSIS markup keeps apart stay
// apart (see separateJoinedWords).
ImportResult<TranslationImport::Imported> read(const QString& moduleName);

// An OSIS verse with a space put where two words meet letter to letter across markup
// that ends or starts a word or a quotation, or holds a note: `Yahweh</w><note>…</note>
// <w>God</w>` and `born</q><q><w>Son</w>` are two words to a reader, while the plain
// rendering joins them ("YahwehGod"). Markup inside a word (`<hi>`, `<divineName>`) joins
// nothing; the markup itself is kept as it is.
QString separateJoinedWords(const QString& osis);

}  // namespace SwordImport
