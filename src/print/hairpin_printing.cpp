#include "print/hairpin_printing.h"

#include "notation/hairpin_drawing.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

void print_hairpin(const PrintContext& ctx, HairpinWedge wedge) {
  const Registers& reg = ctx.reg;
  if (reg.drawn.Value != HairpinFirstPoint) return;
  Notation_Beat_Width(ctx.layout, ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
  const double x0 = ctx.draw.Event_X = event_x(ctx.layout, reg.drawn.Beat, reg.drawn.Ticks);
  draw_hairpin_wedge(ctx.Printer, wedge, x0, reg.drawn.GlyphY,
                     print_row_top(ctx) + static_cast<double>(reg.drawn.StaffY));
}

}  // namespace

void Notation_Draw_Cresc_Print(const PrintContext& ctx) { print_hairpin(ctx, HairpinWedge::Crescendo); }

void Notation_Draw_Dim_Print(const PrintContext& ctx) { print_hairpin(ctx, HairpinWedge::Diminuendo); }

}  // namespace vellora
