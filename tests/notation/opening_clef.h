#pragma once
// The clef a test's stave opens with.

#include <cstdint>

#include "score/score_tables.h"

namespace vellora::test {

// The clef of stave 0 of page 0 from its start: the stave header and the clef event of bar 1.
inline void set_opening_clef(ScoreTables& score, int16_t clef) {
  score.stave_header(0, 0).Kind = clef;
  score.event(0, 0, 1, 1).Value = clef;
}

}  // namespace vellora::test
