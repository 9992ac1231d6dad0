#include "windows/notation/stave_view_context.h"

#include "base/checked_int.h"
#include "base/failure.h"

namespace vellora {

void locate_mouse(const StaveViewContext& ctx, WindowFollows follows) {
  if (follows == WindowFollows::Pointer) {
    Notation_StavePosition(ctx);
  } else {
    StavePositionContext still = ctx;
    still.show_line_half = nullptr;
    Notation_StavePosition(still);
  }
  ctx.view_ports.show_position(ctx.status);
}

int16_t bar_under(const StaveViewContext& ctx, int line, double x) {
  const int staves = ctx.score.Staves_Per_System;
  if (staves < 1) fail(kFailureDivisionByZero, "no staves");
  return to_i16(2LL * (line / staves) + 1 + (x >= 662 ? 1 : 0));
}

}  // namespace vellora
