/*
 * Prints the text-like events of a bar, placing each from Event_X and the top of its staff row. A
 * DrawingFrame is held while drawing, and except for fingering the row's measures and pens go to
 * the drawing functions as a TextRow. Steps run in the bar printer's FailureScope and nothing is
 * reported here.
 */
#include "print/text_print.h"

#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/event_texts.h"
#include "notation/kept_graphics.h"
#include "notation/text_signs.h"
#include "print/print_context.h"
#include "print/print_row_top.h"

namespace vellora {
namespace {

// The bar's staff row on the sheet: a rest of several bars takes the sheet's pens, and an
// arpeggio's chain begins within a row's height of it.
TextRow sheet_row(const PrintContext& ctx) {
  const Settings& s = ctx.settings;
  // The thick and medium pens are doubled for paper, the thin one is not: settings of 3, 2 and 1
  // give 6, 4 and 1.
  return TextRow{ctx.Printer,
                 static_cast<double>(print_row_top(ctx)),
                 static_cast<double>(ctx.print.Print_Row_Height),
                 2.0 * s.Pen_Thick,
                 2.0 * s.Pen_Medium,
                 static_cast<double>(s.Pen_Thin)};
}

}  // namespace

void Notation_Print_Expression(const PrintContext& ctx, const ScoreEvent& expression, FailureScope& scope) {
  const TextRow row = sheet_row(ctx);
  const DrawingFrame frame(row.g);
  // A rest of several bars changes the pen; the next sign prints with the sheet's own.
  const KeptGraphics kept(row.g);
  // A failure to set the colour ends only this step; the expression is still drawn.
  scope.step([&] { colour_event(ctx.tool, ctx.settings, row.g, expression.Kind, expression.Flags, true); });
  draw_expression_text(ctx, expression, row, scope, ctx.draw.Event_X, frame.kept_size());
}

void Notation_Print_Fingering(const PrintContext& ctx, const ScoreEvent& fingering, FailureScope& scope) {
  ui::Graphics& g = ctx.Printer;
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const double y = fingering.StaffY;
  g.Font.name = kPlainFace;
  g.Font.bold = true;
  g.Font.size = 8;
  g.CurrentX = x;
  g.CurrentY = print_row_top(ctx) + y - 100;
  const std::string* text = event_text(ctx, fingering);
  if (text == nullptr) return;
  double mask = 0;
  // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. If the text yields no mask
  // because the step fails, no finger is drawn.
  if (!scope.step([&] { mask = round_half_even(leading_number(*text)); })) return;
  draw_fingers(ctx, g, scope, x, y, mask);
}

void Notation_Print_Rehearsal_Mark(const PrintContext& ctx, const ScoreEvent& mark, FailureScope& scope) {
  const std::string* text = event_text(ctx, mark);
  // Leaves before the frame is built, so a mark without a text does not touch the printer.
  if (text == nullptr) return;
  const TextRow row = sheet_row(ctx);
  const DrawingFrame frame(row.g);
  scope.step([&] { colour_event(ctx.tool, ctx.settings, row.g, mark.Kind, mark.Flags, false); });
  draw_plain_mark(row, text_size(ctx, 12), true, ctx.draw.Event_X, 150, "[" + *text + "]");
}

void Notation_Print_Page_Mark(const PrintContext& ctx, const ScoreEvent& mark, FailureScope&) {
  // The mask drops the other bits of Kind before the comparison; a kind that is not a page mark is
  // placed as a system mark, at 70 instead of -30.
  const bool page = (mark.Kind & KindMask) == EventKind::PageMark;
  const TextRow row = sheet_row(ctx);
  const DrawingFrame frame(row.g);
  draw_plain_mark(row, text_size(ctx, 15), false, ctx.draw.Event_X, page ? -30 : 70,
                  page_mark_text(mark.Kind, mark.Value));
}

}  // namespace vellora
