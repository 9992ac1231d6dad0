#pragma once
// The hairpin of a marker, printed with the geometry and time of the bar being printed, on staff row
// Draw_Line: a first
// marker prints its wedge from its own time position to the far end's x it keeps, around the
// height it keeps, opening 200 wide; a crescendo opens towards its far end, a diminuendo towards
// its start. A second marker prints nothing, highlighted or not. Lines take the sheet's colour
// and pen. A failure ends the step and passes to the caller.

#include "score/score_event.h"

namespace vellora {

struct PrintContext;

void Notation_Draw_Cresc_Print(const PrintContext& ctx, const ScoreEvent& marker);
void Notation_Draw_Dim_Print(const PrintContext& ctx, const ScoreEvent& marker);

}  // namespace vellora
