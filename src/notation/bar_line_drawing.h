#pragma once
// Special bar lines (double bar, repeat end, repeat start, end bar) and first- and second-time
// brackets, at the x of the event.

#include "score/score_event.h"

namespace vellora {

struct NotationContext;

// Reports its own failures.
void Notation_Draw_Bar_Line(const NotationContext& ctx, const ScoreEvent& bar_line);
// Only on the first stave of a system. A failure ends it and passes to the caller.
void Notation_Draw_Volta(const NotationContext& ctx, const ScoreEvent& volta);

}  // namespace vellora
