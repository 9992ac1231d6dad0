#pragma once
// The bar-line events and measure numbers of the bar being printed, on staff row Draw_Line.

#include "score/score_event.h"

namespace vellora {

struct PrintContext;

// The bar-line event `bar_line` (a double bar, the end or start of a repeat, a final bar by its
// Value; any other value prints nothing), at the event's x in the bar whose geometry
// and time are in hand, or at the bar's start for beat 0: thick strokes with the medium pen, thin
// strokes and the repeat dots with the thin pen, in the sheet's colour. Failures are reported
// once at the end.
void Notation_Draw_Bar_Line_Print(const PrintContext& ctx, const ScoreEvent& bar_line);

// The measure number of bar Draw_Bar, printed above the row at the row's middle bar line in the
// small digits of the font in force, numbered as the notation window numbers it. A failure ends
// it and passes to the caller.
void Notation_Draw_Bar_Number_Print(const PrintContext& ctx);

}  // namespace vellora
