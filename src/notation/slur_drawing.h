#pragma once
// The tie or slur arc of the span event in the event registers.

namespace vellora {

struct NotationContext;

void Notation_Draw_Slur(const NotationContext& ctx);

}  // namespace vellora
