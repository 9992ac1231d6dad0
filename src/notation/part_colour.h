#pragma once
// The colours that tell the parts apart while Show Parts is on: the upper part orange, the lower
// part light magenta (palette colour 13); an event of no part keeps the colour it has.

#include <cstdint>
#include <optional>

#include "ui/geometry.h"

namespace vellora {

// The colours in which the parts are shown: none, upper, lower.
inline constexpr ui::Colour kNoPartColour = 0x000000;
inline constexpr ui::Colour kUpperPartColour = 0x0080FF;
inline constexpr ui::Colour kLowerPartColour = 0xFF00FF;

// The colour of an event with these EventFlags, or none when it keeps its colour.
std::optional<ui::Colour> part_colour(bool show_parts, int32_t flags);

}  // namespace vellora
