#pragma once
// The crescendo and diminuendo hairpins of the marker in the event registers.

namespace vellora {

struct NotationContext;

void Notation_Draw_Cresc(const NotationContext& ctx);
void Notation_Draw_Dim(const NotationContext& ctx);

}  // namespace vellora
