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
  // The entry's caption: the value with the key that chooses it marked.
  const char* caption;
};

// From the largest step down, as the Size menu lists them. Each step is chosen by a key of its
// own: the steps of whole hundreds and 50% by their first digit, 250% by its last digit and 150%
// by its sign. The eight captions hold only seven characters between them, so 350%, the step
// least needed beside 400%, has none and is reached with the arrows.
inline constexpr ZoomStep kZoomSteps[] = {
    {"400%", "s400", 170, 1700, "&400%"}, {"350%", "s350", 150, 1500, "350%"},
    {"300%", "s300", 130, 1300, "&300%"}, {"250%", "s250", 110, 1100, "25&0%"},
    {"200%", "s200", 90, 900, "&200%"},   {"150%", "s150", 70, 700, "150&%"},
    {"100%", "s100", 50, 500, "&100%"},   {"50%", "s50", 30, 300, "&50%"},
};

}  // namespace vellora
