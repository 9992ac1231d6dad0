#include "print/slur_printing.h"

#include <optional>

#include "notation/slur_arcs.h"
#include "print/print_context.h"
#include "print/print_row_top.h"

namespace vellora {
namespace {

// On paper the outer curve below the notes lies as close to them as the one above does.
constexpr SlurCurves kPrintSlurCurves{{{50, 200, 340}, {58, 220, 320}}, {{-50, 20, 160}, {-58, 40, 140}}};

}  // namespace

void Notation_Draw_Slur_Print(const PrintContext& ctx, ScoreEvent& span_event) {
  const Registers& reg = ctx.reg;
  const double row_top = print_row_top(ctx);
  const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, reg.Loop_Slot);
  span_event.Beat = e.Beat;
  span_event.Ticks = e.Ticks;
  span_event.PartnerId = e.PartnerId;
  const std::optional<SlurSpan> span = slur_span(ctx, ctx.draw, span_event);
  if (!span) return;
  draw_slur_curves(ctx.Printer, *span, e.StaffY, reg.Pic_Scale_Height / 2.0, row_top, kPrintSlurCurves);
}

}  // namespace vellora
