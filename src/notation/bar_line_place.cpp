#include "notation/bar_line_place.h"

#include "base/checked_int.h"
#include "score/bar_geometry.h"
#include "score/layout_registers.h"

namespace vellora {

double bar_mark_x(LayoutRegisters& layout, double beat, double tick) {
  Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
  // At a Beat_Width of 128 this is 64 / 64 = 1, so tick 32 adds 64, half a beat.
  const double tick_width = checked_div(64, layout.Beat_Width / 2);
  return layout.Bar_Left + layout.Bar_Left_Room + (beat - 1) * layout.Beat_Width +
         checked_div(2.0 * tick, tick_width);
}

double bar_line_x(LayoutRegisters& layout, double beat, double tick) {
  // Called for beat 0 too, so Beat_Width is measured, and can fail, there as well.
  const double x = bar_mark_x(layout, beat, tick);
  if (beat != 0) return x;
  // With no room this is Bar_Left - 50; with a room of 100, Bar_Left + 80.
  return layout.Bar_Left + layout.Bar_Left_Room - (layout.Bar_Left_Room == 0 ? 50 : 20);
}

}  // namespace vellora
