// Hairpins written in a score text: the wedge is drawn on the screen and printed on the sheet under
// the note it begins at, in the stave picture of its own bar, and a hairpin that cannot be drawn
// that way is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "batch/score_text.h"
#include "config/build_folders.h"
#include "notation/page_frame.h"
#include "platform/fake_platform.h"
#include "print/sheet_printing.h"
#include "score/pitch_tables.h"
#include "support/score_text_views.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

// Two staves in 3/4, D major: bar 3 of the upper stave is the first picture of the second system
// (picture 2), its note area runs from the row-start signatures to the middle bar line at 662.
std::string two_staves(const std::string& upper_bar3) {
  return "staves 2\nbars 4\nkey 2\ntime 3/4\nclef 1 bass\n"
         "music 0\n| D5/2. | D5/2. | " +
         upper_bar3 +
         " | D5/2. |\n"
         "music 1\n| D3/2. | D3/2. | D3/2. | D3/2. |\n";
}

constexpr int kRow = 2;
constexpr double kRowHeight = 1400;
constexpr double kStaveBottom = 900;
constexpr double kMiddleBarLine = 662;

std::vector<ui::DrawLine> lines_of(const ui::RecordingCanvas& canvas) {
  std::vector<ui::DrawLine> found;
  for (const ui::DrawOp& op : canvas.ops())
    if (const auto* line = std::get_if<ui::DrawLine>(&op)) found.push_back(*line);
  return found;
}

// The two lines of a crescendo among `lines`: they leave one point and open to either side.
std::vector<ui::DrawLine> crescendo(const std::vector<ui::DrawLine>& lines) {
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const ui::DrawLine& a = lines[i];
    const ui::DrawLine& b = lines[i + 1];
    if (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.x1 != a.x2 && b.y2 - a.y2 == 200) return {a, b};
  }
  return {};
}

class TextHairpin : public ::testing::Test {
 protected:
  void build(const std::string& text) { build_score_text_with_views(app, text); }

  TestApp t;
  Application& app = t.app;
};

TEST_F(TextHairpin, TheWedgeLiesUnderItsNoteOnScreenAndOnTheSheet) {
  build(two_staves("D5/4 D5/4 cresc{ E5/4 }cresc"));
  Notation_DrawStave(app.notation_context());
  platform::FakePrintJob sheet;
  print_page_on(app.sheet_printing(), sheet);
  ASSERT_FALSE(sheet.pages.empty());

  // On the sheet every y is the row's top plus its place in the picture.
  struct View {
    const char* name;
    std::vector<ui::DrawLine> lines;
    double row_top;
  };
  const View views[] = {{"screen", lines_of(app.notation_window.stave_views(kRow).canvas()), 0},
                        {"sheet", lines_of(sheet.pages.front()), kRow * kRowHeight}};
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    const std::vector<ui::DrawLine> wedge = crescendo(view.lines);
    ASSERT_EQ(wedge.size(), 2u);
    const ui::DrawLine& upper = wedge[0];
    // It begins at the third beat of the bar and widens towards the bar's end.
    EXPECT_GT(upper.x1, 50 + (kMiddleBarLine - 50) / 2);
    EXPECT_GT(upper.x2, upper.x1);
    EXPECT_LE(upper.x2, kMiddleBarLine);
    // Closed point and open end both below the stave, inside the row.
    for (const ui::DrawLine& line : wedge) {
      EXPECT_GT(std::min(line.y1, line.y2), view.row_top + kStaveBottom);
      EXPECT_LT(std::max(line.y1, line.y2), view.row_top + kRowHeight);
    }
  }
}

TEST_F(TextHairpin, AHairpinThatCannotBeDrawnWholeIsRefused) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {two_staves("D5/4 D5/4 E5/4 }cresc"), "no such hairpin to close"},
      {two_staves("D5/4 dim{ D5/4 E5/4 }cresc"), "no such hairpin to close"},
      {two_staves("cresc{ D5/4 dim{ D5/4 }dim E5/4"), "a hairpin is already open"},
      // Bars 3 and 5 lie in different pictures: the wedge could not reach its end.
      {"staves 1\nbars 6\nmusic 0\n| C5/1 | C5/1 | cresc{ C5/1 | C5/1 | }cresc C5/1 | C5/1 |\n",
       "a hairpin ends outside the stave picture it begins in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TestApp fresh;
    read_note_name_file(fresh.app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
    try {
      batch::build_score_from_text(fresh.app, c.text);
      ADD_FAILURE() << "accepted";
    } catch (const batch::ScoreTextError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace vellora::test
