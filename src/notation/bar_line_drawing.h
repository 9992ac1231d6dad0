#pragma once
// Special bar lines (double bar, repeat end, repeat start, end bar) and first- and second-time
// brackets, at the x of the event in the event registers.

namespace vellora {

struct NotationContext;

// Reports its own failures.
void Notation_Draw_Bar_Line(const NotationContext& ctx);
// Only on the first stave of a system. A failure ends it and passes to the caller.
void Notation_Draw_Volta(const NotationContext& ctx);

}  // namespace vellora
