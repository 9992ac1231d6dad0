/*
 * Works out the arc's two ends before touching the picture, so a picture not loaded or a span
 * without both ends returns with nothing drawn.
 */
#include "notation/slur_drawing.h"

#include <optional>

#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"
#include "notation/slur_arcs.h"

namespace vellora {

void Notation_Draw_Slur(const NotationContext& ctx, ScoreEvent& span_event) {
  const Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  const std::optional<SlurSpan> span = slur_span(ctx, ctx.draw, span_event);
  if (!span) return;
  const ScoreEvent* partner = locate_event(ctx.score, span_event.PartnerId);
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  KeptGraphics kept(g);
  // A highlight on either end colours the arc; a part's colour, where there is one, then replaces
  // it, since value_or falls back on the colour just set.
  if ((span_event.Kind & KindHighlight) || (partner != nullptr && (partner->Kind & KindHighlight)))
    g.ForeColor = ui::palette_colour(ctx.tool.Highlight_Colour);
  g.ForeColor = part_colour(ctx.settings.Show_Parts, span_event.Flags).value_or(g.ForeColor);
  draw_slur_curves(g, *span, span_event.StaffY, reg.Pic_Scale_Height / 2.0, 0, kScreenSlurCurves);
}

}  // namespace vellora
