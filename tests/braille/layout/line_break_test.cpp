// Where an over-long braille music line breaks: its last space after the indent within the width,
// else before the sign nearest the width that may begin a line, by kind.

#include "braille/layout/line_break.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

TEST(LineBreak, PlacesByKind) {
  const struct {
    const char* line;
    int32_t width;
    int32_t indent;
    LineBreak expected;
  } cases[] = {
      // The last space within the width is replaced.
      {"AB CD EFGHX", 10, 2, {5, 1}},
      {"A BCDEFGHIJK", 10, 0, {1, 1}},
      // Blanks of the indent are never break places.
      {"  AAAAAAAAAA", 10, 2, {10, 0}},
      {"     AAAAAAAA", 10, 2, {10, 0}},
      // No space: in-accord sign, then rest, then octave mark, then note, whatever stands nearer.
      {"  AVA<>AAAAA", 10, 2, {5, 0}},
      {"  AVAAVAAAAA", 10, 2, {6, 0}},
      {"  AVAA_AAA?A", 10, 2, {3, 0}},
      {"  AA%_DAAAAA", 10, 2, {4, 0}},
      {"  AA\"AAAA?A", 10, 2, {4, 0}},
      {"  AAAAAA%DAA", 10, 2, {8, 0}},
      {"  AAAAAA*?AA", 10, 2, {8, 0}},
      // Lower-case cells count as their upper-case forms.
      {"  aaaavaaaaa", 10, 2, {6, 0}},
      // The search widens ten cells at a time, but never into the indent.
      {"  AAVAAAAAAAAAAAAAAAAAA", 20, 2, {4, 0}},
      {"  VAAAAAAAAAAAAAAAAAAAA", 20, 2, {20, 0}},
      // An accidental at the first cell stays with its note only when a cell is left before it.
      {"  %DAAAAAAAA", 10, 2, {10, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(find_line_break(c.line, c.width, c.indent), c.expected) << c.line;
}

}  // namespace
}  // namespace vellora
