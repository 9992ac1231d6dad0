/*
 * Measures the drawn bar again into the shared layout registers, replacing whatever geometry they
 * held, before turning beat and tick into x.
 */
#include "notation/measured_event_x.h"

#include "score/layout_registers.h"
#include "score/registers.h"

namespace vellora {

double measured_event_x(const BarGeometryContext& ctx, double beat, double tick) {
  LayoutRegisters& layout = ctx.layout;
  Notation_Get_BarOs(ctx, ctx.reg.Draw_Stave, ctx.reg.Draw_Bar);
  Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
  return event_x(layout, beat, tick);
}

}  // namespace vellora
