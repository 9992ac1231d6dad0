#pragma once
// The articulation marks of one note beside its head, on the side away from the stem: the
// staccato dot in the music font, the others in a plain face. Both the note drawing and the beam
// drawing print them.

#include <cstdint>

#include "ui/geometry.h"

namespace vellora {

struct NotationContext;

// `flags` are the note's EventFlags, `x` its x and `staff_y` its StaffY; `colour` is the pen.
void draw_articulation_marks(const NotationContext& ctx, int32_t flags, double x, int32_t staff_y,
                             bool stem_down, ui::Colour colour);

}  // namespace vellora
