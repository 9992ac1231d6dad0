#pragma once
// Where an event of the bar in hand stands across, as the bar placed it: the beams, tuplet
// brackets and voltas measure the bar again before they draw beside its events.

#include "score/bar_geometry.h"

namespace vellora {

// The x of an event at `beat`, 64th `tick` of bar Draw_Bar of stave Draw_Stave on the current
// page: the bar's geometry and its Beat_Width are measured afresh, with the time signature the
// layout holds.
double measured_event_x(const BarGeometryContext& ctx, double beat, double tick);

}  // namespace vellora
