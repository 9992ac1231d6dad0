#pragma once
// The size steps of the stave pictures: the View menu's Size entries, the size label's text and the
// picture size in pixels of each.

#include <cstdint>

namespace vellora {

struct ZoomStep {
  const char* value;      // the size label's text, also kept as "Start Size" in the preferences
  const char* menu_item;  // the Size entry
  int16_t pic_height;
  int16_t pic_width;
};

// From the largest step down, as the Size menu lists them.
inline constexpr ZoomStep kZoomSteps[] = {
    {"400%", "s400", 170, 1700}, {"350%", "s350", 150, 1500}, {"300%", "s300", 130, 1300},
    {"250%", "s250", 110, 1100}, {"200%", "s200", 90, 900},   {"150%", "s150", 70, 700},
    {"100%", "s100", 50, 500},   {"50%", "s50", 30, 300},
};

}  // namespace vellora
