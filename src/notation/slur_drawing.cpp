#include "notation/slur_drawing.h"

#include <optional>

#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"
#include "notation/slur_arcs.h"

namespace vellora {

void Notation_Draw_Slur(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  const std::optional<SlurSpan> span = slur_span(ctx, ctx.draw);
  if (!span) return;
  const ScoreEvent* partner = locate_event(ctx.score, reg.drawn.PartnerId);
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  KeptGraphics kept(g);
  if ((reg.drawn.Kind & KindHighlight) || (partner != nullptr && (partner->Kind & KindHighlight)))
    g.ForeColor = ui::palette_colour(ctx.tool.Highlight_Colour);
  g.ForeColor = part_colour(ctx.settings.Show_Parts, reg.drawn.Flags).value_or(g.ForeColor);
  draw_slur_curves(g, *span, reg.drawn.StaffY, reg.Pic_Scale_Height / 2.0, 0, kScreenSlurCurves);
}

}  // namespace vellora
