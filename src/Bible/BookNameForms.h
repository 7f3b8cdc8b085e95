#pragma once

#include "BibleBook.h"

#include <QStringView>

#include <optional>

// Names of the books as Ukrainian Bibles, sermons and church publications write them,
// beyond the catalog's own names and their prefixes: the usual abbreviations that are
// not prefixes (Мт, Лк, Ін, Флм, Еккл…), the names of other editions (Левит,
// Приповісті, Йоана, Коринфян, Апокаліпсис…) and of the Synodal tradition (1–4 Царств,
// Параліпоменон, Матфея, Іоанна). Forms are lower-case, without apostrophes, a
// book's number written as a digit and a space ("1 самуїлова").
namespace BookNameForms {

struct Match {
    BibleBook book;
    qsizetype length = 0;  // UTF-16 units of the query the name covers
};

// The longest form the canonical text begins with, ending at a space, a digit or the
// end; Є and Е, И and І (and the Russian Э) compared as one letter, as printed Bibles
// spell names either way.
std::optional<Match> longestAtStart(QStringView canonical);

}  // namespace BookNameForms
