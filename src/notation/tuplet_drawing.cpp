#include "notation/tuplet_drawing.h"

#include <optional>

#include "base/failure_scope.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/tuplet_number.h"
#include "score/bar_geometry.h"

namespace vellora {

void Notation_Draw_Tup(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  KeptGraphics kept(g);
  FailureScope scope("Notation_Draw_Tup");
  int count = 0;
  scope.step([&] { count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar); });
  for (int slot = 1; slot <= count; ++slot) {
    scope.step([&] {
      const ScoreEvent& mark = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
      if (mark.kind_code() != EventKind::Tuplet) return;
      Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
      const double beat_width =
          Notation_Beat_Width(ctx.layout, ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
      const double x0 = ctx.draw.Event_X = event_x(ctx.layout, mark.Beat, mark.Ticks);
      reg.Draw_Glyph = tuplet_digit_glyph(mark.GlyphChar);
      const std::optional<TupletBracket> bracket =
          tuplet_bracket(mark.GlyphChar, mark.Duration, x0, beat_width, mark.StaffY);
      if (!bracket) return;
      g.ForeColor = mark.Kind & KindHighlight ? ui::palette_colour(ctx.tool.Highlight_Colour) : kept.colour();
      g.Line(bracket->left, bracket->y, bracket->gap_from, bracket->y);
      g.Line(bracket->gap_to, bracket->y, bracket->right, bracket->y);
      g.Line(bracket->left, bracket->y, bracket->left, bracket->hook_end);
      g.Line(bracket->right, bracket->y, bracket->right, bracket->hook_end);
    });
  }
  g.ForeColor = kept.colour();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
