#pragma once
// A staccato dot on the printed sheet: under the head with the stems up, over it with them down.

namespace vellora {

namespace ui {
class Graphics;
}

// Prints the dot at `x` for a head at height `staff_y` on the row whose top stands at `row_top`.
void print_staccato_dot(ui::Graphics& g, double x, double row_top, double staff_y, bool stems_down);

}  // namespace vellora
