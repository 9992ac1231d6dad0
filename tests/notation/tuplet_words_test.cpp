// A tuplet mark below its group stands clear of the bar's lyric words on screen: its number and
// its bracket never reach into the line the words are written on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "notation/drawing_frame.h"
#include "notation/page_frame.h"
#include "support/score_text_views.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

// Two bars with words under a triplet and a quintuplet of notes in the third space and above, whose
// marks the score text puts at the lowest place the tuplet tool ever gives.
constexpr const char* kTupletsUnderWords =
    "staves 1\nbars 2\nkey 0\ntime 4/4\nlyrics 0 1 Sing with joy\nlyrics 0 2 Glo ri a in ex\nmusic 0\n"
    "| 3{ C5/8 D5/8 E5/8 } r/4 r/2 | 5{ C5/16 D5/16 E5/16 F5/16 G5/16 } r/4 r/2 |\n";

// A small digit's ink lies 65 each side of its middle, 700 below its cell top and 8 right of where
// it is printed (a note's x, less 4).
constexpr double kDigitHalfHeight = 65;
constexpr double kDigitHalfWidth = 6;

struct Box {
  double left, top, right, bottom;
  std::string what;
};

bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class TupletWords : public ::testing::Test {
 protected:
  TestApp t;
  Application& app = t.app;
};

TEST_F(TupletWords, NumberAndBracketStandClearOfTheWords) {
  build_score_text_with_views(app, kTupletsUnderWords);
  Notation_DrawStave(app.notation_context());
  ui::PictureBox& picture = app.notation_window.stave_views(0);
  ui::Graphics& g = picture.graphics();
  std::vector<Box> words;
  std::vector<Box> marks;
  std::string digits;
  for (const ui::DrawOp& op : picture.canvas().ops()) {
    if (const auto* text = std::get_if<ui::DrawText>(&op)) {
      if (text->font.name == kPlainFace) {
        g.Font = text->font;
        words.push_back(
            {text->x, text->y, text->x + g.TextWidth(text->text), text->y + g.TextHeight(), text->text});
      } else if (text->text == "G" || text->text == "J") {
        digits += text->text;
        const double x = text->x + 8, y = text->y + 700;
        marks.push_back({x - kDigitHalfWidth, y - kDigitHalfHeight, x + kDigitHalfWidth, y + kDigitHalfHeight,
                         "number " + text->text});
      }
    } else if (const auto* line = std::get_if<ui::DrawLine>(&op)) {
      marks.push_back({std::min(line->x1, line->x2), std::min(line->y1, line->y2),
                       std::max(line->x1, line->x2), std::max(line->y1, line->y2), "a line"});
    }
  }
  // Both numbers are drawn, and all eight words.
  EXPECT_EQ(digits, "GJ");
  ASSERT_EQ(words.size(), 8u);
  for (const Box& word : words)
    for (const Box& mark : marks)
      EXPECT_FALSE(overlap(word, mark))
          << mark.what << " from (" << mark.left << ", " << mark.top << ") to (" << mark.right << ", "
          << mark.bottom << ") runs through \"" << word.what << "\" at " << word.left << ", " << word.top;
}

}  // namespace
}  // namespace vellora::test
