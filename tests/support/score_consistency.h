#pragma once
// What every score a reader or an import leaves behind must satisfy, and the first difference
// between two scores: shared by the regression tests and the fuzz targets, so both hold a
// damaged file to the same standard.

#include <optional>
#include <string>

#include "score/score_tables.h"

namespace vellora::test {

// The first way the score's tables disagree with each other, or nothing when they agree: its
// size within the program's limits, every table dimensioned for it, every bar's count within its
// slots, every event numbered (the clef, key and time that open a page excepted) and every numbered
// event found by the event locator where it stands.
std::optional<std::string> score_inconsistency(const ScoreTables& score);

// The first table in which two scores differ (sizes, events, locator, bar records, texts, lyrics,
// braille, undo buffers, copied block), or nothing when they are the same.
std::optional<std::string> score_difference(const ScoreTables& a, const ScoreTables& b);

// The same, of every table but the events.
std::optional<std::string> tables_difference(const ScoreTables& a, const ScoreTables& b);

// The fields in which events `a` and `b` differ, each with its two values ("StaffY 0 / -50").
std::string differing_fields(const ScoreEvent& a, const ScoreEvent& b);

}  // namespace vellora::test
