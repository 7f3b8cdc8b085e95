#pragma once

#include "InsertionPreferences.h"
#include "SearchResultItem.h"

#include <optional>

// Turns one search result into the exact text that is inserted or copied.
namespace InsertionFormatter {

// Absent arguments come from `preferences` at the moment of the call. `translation`
// is the short name a custom template's {translation} stands for.
QString format(const SearchResultItem& item, const InsertionPreferences& preferences,
               const std::optional<InsertionFormat>& format = std::nullopt,
               std::optional<bool> includeVerseNumbers = std::nullopt, const QString& translation = QString());

// Several results as one text, as a selection of several rows is inserted: each as
// format() gives it, a blank line between them with verse numbers, a line break without.
QString formatJoined(const SearchResultItems& items, const InsertionPreferences& preferences,
                     const QString& translation = QString());

// The numbered layout: "16. …" per verse, the reference as its own paragraph.
QString formatNumbered(const SearchResultItem& item, NumberedStyle style, ReferencePosition position);
// Its parts, which Settings' example shares: one verse's line ("16. text"), and the
// lines joined in the style with the reference before or after them.
QString numberedLine(int verse, const QString& text);
QString layOutNumbered(const QStringList& lines, const QString& reference, NumberedStyle style, ReferencePosition position);

// Tidies the end: trailing white space goes; a final full stop goes too when
// `removePeriod`; a dangling , : ; – — - becomes "...".
QString adjustEnding(const QString& text, bool removePeriod);

// Replaces, in this order and every occurrence, {text}, {reference}, {book},
// {chapter}, {verse} and {translation}; later placeholders are replaced inside
// earlier insertions too.
QString fillTemplate(QString templateText, const QString& text, const QString& reference, const QString& book,
                     const QString& chapter, const QString& verse, const QString& translation = QString());

}  // namespace InsertionFormatter
