#pragma once
// The tie or slur arc of a span event, the event in hand of the bar drawing for bar Draw_Bar of
// stave Draw_Stave on Current_Page, into picture Draw_Line. Each end of a pair draws the arc by itself:
// between the two notes when they share a system line, from a start on to the right edge when its end lies on
// a later line or page, and from half a beat before its line's first beat to an end whose start lies on an
// earlier one. The arc stands at the span event's own height, above the notes when that is at or above the
// middle line and below them otherwise, drawn as two close curves. Ends that meet at one x give an arc of no
// width; a span event whose partner is missing or is no span event draws nothing. Drawing changes nothing in
// the score: a pair at one time of one bar is taken out before the bar is drawn. Colour is the picture's,
// given back afterwards; a failure ends the drawing and passes to the caller. The time of the arc's far end
// is left in the span event (as slur_span leaves it).

#include "score/score_event.h"

namespace vellora {

struct NotationContext;

void Notation_Draw_Slur(const NotationContext& ctx, ScoreEvent& span_event);

}  // namespace vellora
