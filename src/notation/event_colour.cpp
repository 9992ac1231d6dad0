/*
 * Picks the drawing colour by precedence, highlight before part; the context form only unpacks its
 * fields for the general one.
 */
#include "notation/event_colour.h"

#include "notation/notation_context.h"

namespace vellora {

void colour_event(const ToolState& tool, const Settings& settings, ui::Graphics& g, int32_t kind,
                  int32_t flags, bool by_part) {
  if ((kind & KindHighlight) != 0) {
    g.ForeColor = ui::palette_colour(tool.Highlight_Colour);
    return;
  }
  // When part_colour gives no colour, value_or assigns the current one back.
  if (by_part) g.ForeColor = part_colour(settings.Show_Parts, flags).value_or(g.ForeColor);
}

void colour_event(const NotationContext& ctx, ui::Graphics& g, int32_t kind, int32_t flags, bool by_part) {
  colour_event(ctx.tool, ctx.settings, g, kind, flags, by_part);
}

}  // namespace vellora
