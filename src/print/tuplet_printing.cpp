#include "print/tuplet_printing.h"

#include "base/failure_scope.h"
#include "notation/tuplet_number.h"
#include "print/print_context.h"
#include "print/print_row_top.h"

namespace vellora {
namespace {

// The sheet leaves out a highlighted mark, and every mark of a bar shorter than a beat.
constexpr TupletMarkRules kPaperTupletMarks{.highlighted_marks = false, .whole_beats_only = true};

}  // namespace

void Notation_Draw_Tup_Print(const PrintContext& ctx) {
  ui::Graphics& g = ctx.Printer;
  FailureScope scope("Notation_Draw_Tup_Print");
  place_tuplet_marks(ctx, ctx.reg, ctx.draw, scope, kPaperTupletMarks, print_row_top(ctx),
                     [&](const ScoreEvent&, const TupletBracket& bracket) {
                       g.DrawWidth = ctx.settings.Pen_Thin;
                       draw_tuplet_bracket(g, bracket);
                     });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
