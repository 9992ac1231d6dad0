/*
 * Draws the tuplet brackets of the bar in hand on the picture of the current line, or nothing when
 * that picture is not loaded. The walk over the marks and their geometry is left to
 * place_tuplet_marks; the callback here only chooses a colour and strokes the bracket.
 */
#include "notation/tuplet_drawing.h"

#include "base/failure_scope.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/tuplet_number.h"

namespace vellora {
namespace {

// The screen draws the cursor's highlighted mark too, in the highlight colour, whatever the time.
constexpr TupletMarkRules kScreenTupletMarks{.highlighted_marks = true, .whole_beats_only = false};

}  // namespace

void Notation_Draw_Tup(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  KeptGraphics kept(g);
  FailureScope scope("Notation_Draw_Tup");
  place_tuplet_marks(ctx, reg, ctx.draw, scope, kScreenTupletMarks, 0,
                     [&](const ScoreEvent& mark, const TupletBracket& bracket) {
                       // Set for each mark, or one highlighted mark would colour the brackets
                       // after it.
                       g.ForeColor = mark.Kind & KindHighlight ? ui::palette_colour(ctx.tool.Highlight_Colour)
                                                               : kept.colour();
                       draw_tuplet_bracket(g, bracket);
                     });
  g.ForeColor = kept.colour();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
