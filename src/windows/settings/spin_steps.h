#pragma once
// The arrow handlers of the dialog's spin buttons: each takes the number in its box, applies its
// step, writes the result into the box and then replaces a result beyond its limit by the limit.
// Every write that changes the text runs the box's change handler.

#include <limits>

#include "ui/text_box.h"

namespace vellora {

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Adds step (negative) and keeps the result at or above low.
void spin_down(ui::TextBox& box, double step, double low);
// Adds step and keeps the result at or below high.
void spin_up(ui::TextBox& box, double step, double high);
// A note value box: halves, and keeps the result at or above 2.
void halve_down(ui::TextBox& box);
// A note value box: doubles (an empty or 0 box gives 2) and keeps the result at or below 32.
void double_up(ui::TextBox& box);

}  // namespace vellora
