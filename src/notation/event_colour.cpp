#include "notation/event_colour.h"

#include "notation/notation_context.h"

namespace vellora {

void colour_event(const NotationContext& ctx, ui::Graphics& g, int32_t kind, int32_t flags, bool by_part) {
  if ((kind & KindHighlight) != 0) {
    g.ForeColor = ui::palette_colour(ctx.tool.Highlight_Colour);
    return;
  }
  if (!by_part || !ctx.settings.Show_Parts) return;
  const int32_t part = flags & EventFlags::Part;
  if (part == 1) g.ForeColor = kUpperPartColour;
  if (part == 2) g.ForeColor = kLowerPartColour;
}

}  // namespace vellora
