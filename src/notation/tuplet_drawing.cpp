#include "notation/tuplet_drawing.h"

#include <optional>

#include "base/failure_scope.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/tuplet_number.h"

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
      const std::optional<TupletBracket> bracket = place_tuplet_bracket(ctx, ctx.draw, mark, 0);
      reg.Draw_Glyph = tuplet_digit_glyph(mark.GlyphChar);
      if (!bracket) return;
      g.ForeColor = mark.Kind & KindHighlight ? ui::palette_colour(ctx.tool.Highlight_Colour) : kept.colour();
      draw_tuplet_bracket(g, *bracket);
    });
  }
  g.ForeColor = kept.colour();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
