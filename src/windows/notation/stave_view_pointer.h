#pragma once
// Feedback while the pointer moves over a stave view: the tool's pointer picture, the ghost ledger
// lines, a hairpin's wedge and the selection rectangle being dragged, the sound of a dragged
// note's new pitch.

#include <vector>

#include "ui/picture_box.h"

namespace vellora {

struct StaveViewContext;

void stave_view_mouse_move(const StaveViewContext& ctx, int index, const ui::MouseEvent& e);
// The pointer left stave view `index`: the window no longer waits to follow it.
void stave_view_mouse_leave(const StaveViewContext& ctx, int index);

// The heights of the ghost ledger lines for the pointer at y on a stave view `height` high: below
// the stave from 300 under the middle line, above it from 300 over it, 100 apart, as far as 50
// past the pointer; none while the pointer is within the stave and 200 around its middle line.
std::vector<double> ghost_ledger_heights(double y, double height);

}  // namespace vellora
