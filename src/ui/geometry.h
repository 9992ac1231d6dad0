#pragma once
// Positions and sizes of windows and controls, in twips (15 twips to a pixel at 96 dpi).

#include <cstdint>
#include <string>

namespace vellora::ui {

struct Geometry {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const Geometry&) const = default;
};

inline constexpr int32_t kTwipsPerPixel = 15;

// A rectangle and the two ends of a line drawn over a picture, in that picture's own scale (not in
// twips).
struct ShapeBounds {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const ShapeBounds&) const = default;
};

struct LineEnds {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  bool operator==(const LineEnds&) const = default;
};

struct FontSpec {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

// Colours are 0x00BBGGRR, as the program's colour constants are written.
using Colour = uint32_t;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kButtonFace = 0xC0C0C0;

// The standard 16-colour palette by index.
Colour palette_colour(int index);

}  // namespace vellora::ui
