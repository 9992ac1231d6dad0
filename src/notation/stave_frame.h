#pragma once
// The empty stave of a row, drawn alike on a stave picture and on the printed sheet: its five
// lines and three upright lines, and the upright lines that join the staves of a system across
// the space between their rows.

namespace vellora {

namespace ui {
class Graphics;
}

// The five lines around the middle line `mid`, then the upright lines at the row's two ends and at
// the bar line between its bars.
void draw_empty_stave(ui::Graphics& g, double mid);

// The upright lines from the bottom line of the stave whose middle line is `mid` down to
// `row_bottom`, the bottom of its row, towards the stave below it in the system. The first stave
// of a system draws its ends before its bar line, every other stave its lines from left to right.
void join_stave_down(ui::Graphics& g, bool first_of_system, double mid, double row_bottom);

// The upright lines from the top line of the stave whose middle line is `mid` up to `row_top`, the
// top of its row, towards the stave above it in the system.
void join_stave_up(ui::Graphics& g, double mid, double row_top);

}  // namespace vellora
