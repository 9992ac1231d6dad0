#pragma once
// Where a bar line or a volta stands across the bar in hand, on screen and on paper alike: the
// bar's Beat_Width is measured again for the time in the layout, and a tick is counted by the tick
// width (64ths of a beat per unit across, times two). A Beat_Width of 0 is failure 11.

namespace vellora {

struct LayoutRegisters;

// The x of a mark at `beat`, 64th `tick`.
double bar_mark_x(LayoutRegisters& layout, double beat, double tick);

// A bar line's x: a mark's, but at beat 0 on the frame's bar line, or just before the notes when
// the bar opens with signs.
double bar_line_x(LayoutRegisters& layout, double beat, double tick);

}  // namespace vellora
