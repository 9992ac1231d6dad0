#pragma once
// The colour an event of the bar is drawn in: the cursor event in the highlight colour, and,
// while parts are shown, the upper part orange and the lower part magenta. Other events keep the
// picture's colour.

#include <cstdint>

#include "notation/part_colour.h"
#include "ui/graphics.h"

namespace vellora {

struct NotationContext;
struct Settings;
struct ToolState;

// Sets the picture's colour for an event of kind `kind` (highlight bit included) and flags
// `flags`; `by_part` false leaves the part colours out (the marks that belong to no part).
void colour_event(const NotationContext& ctx, ui::Graphics& g, int32_t kind, int32_t flags, bool by_part);
// The same rule for any surface, from the highlight colour of the tools and the Show Parts setting.
void colour_event(const ToolState& tool, const Settings& settings, ui::Graphics& g, int32_t kind,
                  int32_t flags, bool by_part);

}  // namespace vellora
