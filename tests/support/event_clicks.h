#pragma once
// A click on an event of the first page, where the notation draws it.

#include "app/application.h"
#include "ui/picture_box.h"

namespace vellora::test {

// Moves the pointer onto the event in `slot` of `bar` on `stave`, presses `button`, releases it and
// clicks, then moves it a little: the movement after a click takes what the click selected.
void click_on_event(Application& app, int stave, int bar, int slot, int button = ui::kLeftButton);

}  // namespace vellora::test
