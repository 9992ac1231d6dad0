#pragma once
// The arc of the tie or slur event at slot Loop_Slot of the bar being printed (Current_Page,
// Draw_Stave, Draw_Bar, on staff row Draw_Line), start or end, plain or highlighted. Each end
// prints the arc by itself, as the notation window draws it: between the two notes when they share
// a staff row, from a start on to the row's right edge when its end lies on a later row or page,
// and from half a beat before its row's first beat to an end whose start lies on an earlier one.
// Two close curves at the event's own height, above the notes when that is at or above the middle
// line and below them otherwise, in the sheet's colour and pen; the outer one lies 58 from the
// notes on either side. Ends at one x print an arc of no width; a span event whose partner is
// missing or is no span event prints nothing. The score is only read; `span_event`, the event in
// hand of the bar printing, takes the slot's time and partner and is left as the arc's ends leave
// it. A failure ends the step and passes to the caller.

#include "score/score_event.h"

namespace vellora {

struct PrintContext;

void Notation_Draw_Slur_Print(const PrintContext& ctx, ScoreEvent& span_event);

}  // namespace vellora
