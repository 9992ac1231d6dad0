#pragma once
// The colours that tell the parts apart while Show Parts is on: the upper part orange, the lower
// part light magenta (palette colour 13); an event of no part keeps the colour it has.

#include <cstdint>
#include <optional>

#include "ui/geometry.h"

namespace vellora {

inline constexpr ui::Colour kUpperPartColour = 0x0080FF;
inline constexpr ui::Colour kLowerPartColour = 0xFF00FF;

// The colour of an event with these EventFlags, or none when it keeps its colour.
std::optional<ui::Colour> part_colour(bool show_parts, int32_t flags);

}  // namespace vellora
