/*
 * Reduces the cursor's line to a stave from 0 to staves - 1.
 */
#include "score/cursor_stave.h"

#include "base/failure.h"
#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {

void set_cursor_stave(const ScoreTables& score, Registers& reg) {
  const int staves = score.Staves_Per_System;
  if (staves <= 0) fail(kFailureDivisionByZero, "no staves");
  const int stave = reg.Current_Line % staves;
  // With 4 staves, line -1 leaves remainder -1, which is stored as stave 3.
  reg.Current_Stave = static_cast<int16_t>(stave < 0 ? stave + staves : stave);
}

}  // namespace vellora
