/*
 * Picks a colour from the part bits alone; values other than 1 and 2 yield none, even with parts
 * shown.
 */
#include "notation/part_colour.h"

#include "score/score_event.h"

namespace vellora {

std::optional<ui::Colour> part_colour(bool show_parts, int32_t flags) {
  if (!show_parts) return std::nullopt;
  switch (flags & EventFlags::Part) {
    case 1:
      return kUpperPartColour;
    case 2:
      return kLowerPartColour;
    default:
      return std::nullopt;
  }
}

}  // namespace vellora
