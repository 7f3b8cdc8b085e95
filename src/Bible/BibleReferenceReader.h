#pragma once

#include "BibleReferenceParser.h"

// References as Ukrainian readers write them, read in front of and around the
// reference parser. The parser's outcome stands for every query it finds a passage
// for or suggests books for; only where it finds none (words, or an unknown book)
// does this layer read the wider forms:
//   - leading words: "Від Івана", "Євангеліє від …", "Послання (св. апостола Павла) до …",
//     "Книга (пророка) …", "Соборне послання …";
//   - ordinals and numerals before a book: 1-е, 1-а, 1-ше, Перше/Перша/Друге/Третє,
//     Roman I, II, III, IV (Latin or Cyrillic letters);
//   - other names and abbreviations of books (BookNameForms);
//   - typing: a number glued to the book (Ів3:16), non-breaking spaces and tabs,
//     Latin look-alike letters inside a Cyrillic word;
// and a verse of a one-chapter book ("Юди 3" is Юди 1:3).
namespace BibleReferenceReader {

ParsedQuery parse(QStringView query);

// The query as the wider forms are matched: lower-case, apostrophes removed, one
// space between words, Cyrillic letters for their Latin look-alikes, leading words
// dropped, a book's number as a digit and a space before the name.
QString canonical(QStringView query);

// Passages written the Ukrainian way: "Буття 1:1–2:3", "Матвія 5–7",
// "Івана 3:16, 18; Римлян 3:23; 6:23" (a book named once for the passages that follow it).
QString passagesText(const QList<BiblePassage>& passages);

}  // namespace BibleReferenceReader
