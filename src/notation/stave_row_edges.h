#pragma once
// Where the row of a stave stands across a stave view, on screen and on the printed sheet alike:
// its five lines run from the left edge of its first bar to the right edge of its second, with the
// bar line between the two bars. Whatever runs on to the next row ends at the right edge.

namespace vellora {

inline constexpr double kStaveLeft = 50;
inline constexpr double kStaveBarLine = 662;
inline constexpr double kStaveRight = 1274;

}  // namespace vellora
