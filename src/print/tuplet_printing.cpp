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
      Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
      const double beat_width =
          Notation_Beat_Width(ctx.layout, ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
      const double x0 = ctx.draw.Event_X = event_x(ctx.layout, mark.Beat, mark.Ticks);
      const std::optional<TupletBracket> bracket =
          tuplet_bracket(mark.GlyphChar, mark.Duration, x0, beat_width,
                         print_row_top(ctx) + static_cast<double>(mark.StaffY));
      if (!bracket) return;
      g.DrawWidth = ctx.settings.Pen_Thin;
      g.Line(bracket->left, bracket->y, bracket->gap_from, bracket->y);
      g.Line(bracket->gap_to, bracket->y, bracket->right, bracket->y);
      g.Line(bracket->left, bracket->y, bracket->left, bracket->hook_end);
      g.Line(bracket->right, bracket->y, bracket->right, bracket->hook_end);
    });
  }
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
