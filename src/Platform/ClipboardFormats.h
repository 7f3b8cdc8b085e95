#pragma once

#include <QString>
#include <QStringList>

// What the names of clipboard formats mean, for every back end and for the snapshot:
// the one place that tells content from the selection protocol's own words.
namespace ClipboardFormats {

// A word of the clipboard protocols, not content: asking an owner for it either does
// nothing useful (TARGETS, TIMESTAMP), asks it to act (DELETE, SAVE_TARGETS, which
// GTK offers and never answers for another program), or gives a handle into its own
// memory (GTK_TEXT_BUFFER_CONTENTS). None of these are part of a snapshot.
bool isProtocolWord(const QString& type);

// Plain text under any of the names X11 and Wayland give it.
bool isPlainText(const QString& type);
// The other names editors ask for plain UTF-8 text by on Wayland and X11.
QStringList plainTextAliases();
// Of an owner's plain-text forms, which carries the text as the user copied it, best
// first: UTF-8 by name (0, 1), another named charset (2), bare "text/plain" (3: GTK
// fills it with ASCII and \uXXXX escapes for every other character), X11's legacy
// encodings (4). -1: not plain text.
int plainTextRank(const QString& type);

// What the user copied itself, as opposed to a richer or private form of it: plain
// text and images. A snapshot that cannot read these cannot give the clipboard back.
bool isEssential(const QString& type);

}  // namespace ClipboardFormats
