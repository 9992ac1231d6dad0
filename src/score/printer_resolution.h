#pragma once
// The printer resolutions of the Printer tab and the pen widths the notation is printed with at
// each.

#include <cstdint>

#include "score/settings.h"

namespace vellora {

namespace printer_resolution {
inline constexpr int16_t High = 1;  // greater than 300 DPI
inline constexpr int16_t Dpi300 = 2;
inline constexpr int16_t Low = 3;  // less than 300 DPI
}  // namespace printer_resolution

// Takes the resolution (1, 2 or 3) and its pens; any other number changes nothing.
inline void choose_printer_resolution(Settings& settings, int16_t resolution) {
  struct Pens {
    int16_t thin, medium, thick;
  };
  constexpr Pens kPens[] = {{3, 10, 15}, {3, 5, 8}, {1, 3, 5}};
  if (resolution < printer_resolution::High || resolution > printer_resolution::Low) return;
  const Pens& pens = kPens[resolution - 1];
  settings.devices.Printer_Resolution = resolution;
  settings.Pen_Thin = pens.thin;
  settings.Pen_Medium = pens.medium;
  settings.Pen_Thick = pens.thick;
}

}  // namespace vellora
