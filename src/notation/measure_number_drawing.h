#pragma once
// The measure number above the first stave of a system line.

namespace vellora {

struct NotationContext;

void Notation_Draw_Bar_Number(const NotationContext& ctx);

}  // namespace vellora
