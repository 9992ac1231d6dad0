// A text line among the music put on lines of a given width.

#include "braille/layout/fitted_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/braille_marks.h"

namespace vellora {
namespace {

using Lines = std::vector<std::string>;

// The indent gives way before the text is broken: four cells at indent 8 on a line of 10 move out
// to 10 - 4 = 6. Text wider than the whole line loses its indent altogether, and the blank at a
// break is dropped.
TEST(FittedText, AtTheIndentFurtherOutOrBrokenOverLines) {
  // The marks count as no cells, so a line's string may be longer than the width; a closing mark
  // stays with the last piece of its text.
  const std::string open = mark_open(Mark_Rehearsal);
  const std::string close = mark_close(Mark_Rehearsal);
  const struct {
    const char* what;
    std::string text;
    long long indent;
    long long width;
    Lines lines;
  } cases[] = {
      {"fits at the indent", "7;A7 ", 4, 10, {"    7;A7 "}},
      {"as far in as it fits", "7;A7", 8, 10, {"      7;A7"}},
      {"marks take no cell", open + "7;A7" + close, 6, 10, {"      " + open + "7;A7" + close}},
      {"wider than a line: broken at its blanks", "AAA BBB CCC", 2, 8, {"AAA BBB", "CCC"}},
      {"a blank right after the width is a break too", "AAAA BBBB", 0, 4, {"AAAA", "BBBB"}},
      {"a word longer than a line is broken where the line ends", "AAAAAAAAAA", 0, 4, {"AAAA", "AAAA", "AA"}},
      {"a mark pair is never parted", open + "AAAAAA" + close, 0, 3, {open + "AAA", "AAA" + close}},
  };
  for (const auto& c : cases) EXPECT_EQ(fitted_text_lines(c.text, c.indent, c.width), c.lines) << c.what;
}

}  // namespace
}  // namespace vellora
