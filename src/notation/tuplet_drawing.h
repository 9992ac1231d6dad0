#pragma once
// The tuplet numbers and brackets of the bar being drawn.

namespace vellora {

struct NotationContext;

void Notation_Draw_Tup(const NotationContext& ctx);

}  // namespace vellora
