/*
 * Looks up a colour in a fixed table of sixteen.
 */
#include "ui/geometry.h"

#include <array>

namespace vellora::ui {

Colour palette_colour(int index) {
  static constexpr std::array<Colour, 16> kPalette = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // The low four bits pick the entry, so 17 gives entry 1 and -1 gives entry 15.
  return kPalette[static_cast<unsigned>(index) & 15u];
}

}  // namespace vellora::ui
