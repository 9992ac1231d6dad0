#include "print/tuplet_printing.h"

#include <optional>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/tuplet_number.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/bar_geometry.h"

namespace vellora {

void Notation_Draw_Tup_Print(const PrintContext& ctx) {
  Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Printer;
  FailureScope scope("Notation_Draw_Tup_Print");
  int count = 0;
  scope.step([&] {
    if (round_half_even(Notation_Beats_Per_Bar(ctx.layout)) < 1) return;
    count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar);
  });
  for (int slot = 1; slot <= count; ++slot) {
    scope.step([&] {
      const ScoreEvent& mark = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
      if (mark.Kind != EventKind::Tuplet) return;
      reg.Draw_Glyph = tuplet_digit_glyph(mark.GlyphChar);
      const std::optional<TupletBracket> bracket =
          place_tuplet_bracket(ctx, ctx.draw, mark, print_row_top(ctx));
      if (!bracket) return;
      g.DrawWidth = ctx.settings.Pen_Thin;
      draw_tuplet_bracket(g, *bracket);
    });
  }
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
