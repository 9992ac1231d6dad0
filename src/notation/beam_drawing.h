#pragma once
// The stems, beams and flags of the beamed groups of the bar being drawn.

namespace vellora {

struct NotationContext;

void Notation_Draw_Beam(const NotationContext& ctx);

}  // namespace vellora
