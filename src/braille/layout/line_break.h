#pragma once
// Where a braille music line that has grown past the line width is broken in two: at its last
// space within the width, or else just before the sign nearest the width that may begin a line
// (an in-accord sign, a rest, an octave mark or a note, an accidental in front of the last two
// going with them). The break stays after the line's indent, so the first part keeps at least one
// cell of music; with no such place the line breaks after its last cell within the width.

#include <cstdint>
#include <string_view>

namespace vellora {

struct LineBreak {
  // Cells of the line kept before the break.
  int32_t offset = 0;
  // 1 when the break replaces a space, 0 when it falls between two cells.
  int32_t removed = 0;
  bool operator==(const LineBreak&) const = default;
};

// `line` is one line of braille ASCII (no line end) longer than line_width cells; the new line
// after the break begins with music_indent blanks.
LineBreak find_line_break(std::string_view line, int32_t line_width, int32_t music_indent);

}  // namespace vellora
