/*
 * Turns a hairpin marker into a wedge on the sheet: both entry points hand their direction to one
 * helper, which works out the near end from the marker's beat and ticks.
 */
#include "print/hairpin_printing.h"

#include "notation/hairpin_drawing.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

void print_hairpin(const PrintContext& ctx, const ScoreEvent& marker, HairpinWedge wedge) {
  if (marker.Value != HairpinFirstPoint) return;
  Notation_Beat_Width(ctx.layout, ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
  const double x0 = ctx.draw.Event_X = event_x(ctx.layout, marker.Beat, marker.Ticks);
  // GlyphY holds the far end's x here, not a height; StaffY counts from the row's top, so that is
  // added.
  draw_hairpin_wedge(ctx.Printer, wedge, x0, marker.GlyphY,
                     print_row_top(ctx) + static_cast<double>(marker.StaffY));
}

}  // namespace

void Notation_Draw_Cresc_Print(const PrintContext& ctx, const ScoreEvent& marker) {
  print_hairpin(ctx, marker, HairpinWedge::Crescendo);
}

void Notation_Draw_Dim_Print(const PrintContext& ctx, const ScoreEvent& marker) {
  print_hairpin(ctx, marker, HairpinWedge::Diminuendo);
}

}  // namespace vellora
