#pragma once
// Clicks in the notation as a user makes them: where the pointer rests, and on an event of the
// first page where the notation draws it.

#include <utility>
#include <vector>

#include "app/application.h"
#include "ui/picture_box.h"

namespace vellora::test {

// A click at (x, y) of stave view `line` with the left button and then with the right, the pointer
// moved there before each.
void click_with_each_button(Application& app, int line, double x, double y);

// Moves the pointer onto the event in `slot` of `bar` on `stave`, presses `button`, releases it and
// clicks, then moves it a little: the movement after a click takes what the click selected.
void click_on_event(Application& app, int stave, int bar, int slot, int button = ui::kLeftButton);

// Clicks with each button on every tuplet member of the bar in turn and gives, for each click, the
// selected slot and the value of the pointer's note after it.
std::vector<std::pair<int, float>> click_each_tuplet_member(Application& app, int stave, int bar);

}  // namespace vellora::test
