#include "score/cursor_stave.h"

#include "score/model_context.h"

namespace vellora {

void set_cursor_stave(const ModelContext& ctx) {
  const int staves = ctx.score.Staves_Per_System;
  if (staves <= 0) fail(kFailureDivisionByZero, "no staves");
  const int stave = ctx.reg.Current_Line % staves;
  ctx.reg.Current_Stave = static_cast<int16_t>(stave < 0 ? stave + staves : stave);
}

}  // namespace vellora
