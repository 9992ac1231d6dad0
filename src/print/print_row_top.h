#pragma once
// Where the staff row of the bar in hand begins on the sheet: every mark of a bar is placed at
// this y plus the offset it has within a 1400-high stave view. 32-bit, so rows far down a long
// page print whole.

#include <cstdint>

#include "print/print_context.h"

namespace vellora {

inline int32_t print_row_top(const PrintContext& ctx) {
  return static_cast<int32_t>(ctx.reg.Draw_Line) * ctx.print.Print_Row_Height;
}

}  // namespace vellora
