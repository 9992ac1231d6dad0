// The stave pictures of a page: how many are made, their frames, the lines that join the staves
// of a system, the page number and the font size of each zoom step.

#include "notation/page_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "notation/notation_fixture.h"
#include "support/changing_clefs.h"
#include "support/test_app.h"
#include "windows/notation/stave_views.h"

namespace vellora {
namespace {

using ui::DrawLine;
using ui::DrawText;

struct Segment {
  double x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Segment& s) {
  return out << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// The lines a picture holds, in the order drawn, up to its first text or its end.
std::vector<Segment> lines_before_text(const ui::PictureBox& picture) {
  std::vector<Segment> lines;
  for (const ui::DrawOp& op : picture.canvas().ops()) {
    if (std::holds_alternative<DrawText>(op)) break;
    if (const auto* line = std::get_if<DrawLine>(&op))
      lines.push_back({line->x1, line->y1, line->x2, line->y2});
  }
  return lines;
}

std::vector<Segment> frame() {
  return {{50, 500, 1274, 500}, {50, 600, 1274, 600}, {50, 700, 1274, 700},   {50, 800, 1274, 800},
          {50, 900, 1274, 900}, {50, 500, 50, 900},   {1274, 500, 1274, 900}, {662, 500, 662, 900}};
}

std::vector<Segment> operator+(std::vector<Segment> a, const std::vector<Segment>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Joins towards the next stave of the system, drawn in the picture's own pass (first stave) or in
// the next stave's pass, and towards the stave above.
const std::vector<Segment> kDownOwnPass{{50, 900, 50, 1400}, {1274, 900, 1274, 1400}, {662, 900, 662, 1400}};
const std::vector<Segment> kDownNextPass{{50, 900, 50, 1400}, {662, 900, 662, 1400}, {1274, 900, 1274, 1400}};
const std::vector<Segment> kUp{{50, 500, 50, 0}, {662, 500, 662, 0}, {1274, 500, 1274, 0}};

class PageFrame : public ::testing::Test {
 protected:
  // Picture 0 gets the music face at start-up; the pictures made later get it when they are made.
  PageFrame() { app.notation_window.stave_views(0).graphics().Font.name = "Vellora"; }

  void make(int staves, int bars_per_page, int last_page = 0) {
    test::make_empty_score(app, staves, bars_per_page, last_page);
    app.edit_ports.Unload_Stave_Views();
    app.edit_ports.Notation_DefineStaves();
  }

  test::TestApp t;
  Application& app = t.app;
};

TEST_F(PageFrame, MakesOnePicturePerStaveOfEachSystemLine) {
  struct Case {
    int staves, bars_per_page, pictures;
  };
  for (const Case& c : {Case{1, 20, 10}, Case{2, 20, 10}, Case{3, 12, 6}, Case{2, 40, 20}}) {
    SCOPED_TRACE(c.staves);
    make(c.staves, c.bars_per_page);
    EXPECT_EQ(app.notation_draw.Stave_Pictures, c.pictures);
    for (int i = 0; i < c.pictures; ++i) {
      ASSERT_TRUE(app.notation_window.stave_views.loaded(i));
      EXPECT_TRUE(app.notation_window.stave_views(i).visible());
      EXPECT_EQ(app.notation_window.stave_views(i).graphics().Font.name, "Vellora");
      for (auto* companions : {&app.notation_window.playback_cursors, &app.notation_window.wedge_upper_legs,
                               &app.notation_window.wedge_lower_legs}) {
        ASSERT_TRUE(companions->loaded(i));
        EXPECT_FALSE((*companions)(i).visible());
      }
      ASSERT_TRUE(app.notation_window.selection_boxes.loaded(i));
      EXPECT_FALSE(app.notation_window.selection_boxes(i).visible());
    }
    EXPECT_FALSE(app.notation_window.stave_views.loaded(c.pictures));
    EXPECT_FALSE(app.notation_window.playback_cursors.loaded(c.pictures));
    EXPECT_FALSE(app.notation_window.selection_boxes.loaded(c.pictures));
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(PageFrame, PicturesStandOneBelowAnotherAtTheSizeOfTheZoomStepInTheStaveScale) {
  for (int16_t pic_height : {30, 110, 170}) {
    SCOPED_TRACE(pic_height);
    app.settings.Pic_Height = pic_height;
    make(2, 8);
    const int h = pic_height * 15;
    // The first under the band that shows what stands above its stave, half a picture high.
    const int band = pic_height / 2 * 15;
    for (int i = 0; i < 4; ++i) {
      const ui::PictureBox& picture = app.notation_window.stave_views(i);
      EXPECT_EQ(picture.geometry(), (ui::Geometry{0, band + i * h, 10 * h, h}));
      EXPECT_EQ(picture.scale_width(), 1324);
      EXPECT_EQ(picture.scale_height(), 1400);
    }
  }
}

TEST_F(PageFrame, MakingPicturesThatWereNotRemovedIsReportedAndTheyStillGetTheirCompanions) {
  make(1, 8);
  app.notation_window.playback_cursors.unload(2);
  app.edit_ports.Notation_DefineStaves();
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("Notation_DefineStaves"), std::string::npos);
  EXPECT_TRUE(app.notation_window.playback_cursors.loaded(2));
  EXPECT_EQ(app.notation_draw.Stave_Pictures, 4);
}

TEST_F(PageFrame, RemovingKeepsPictureZeroAndPassesOverPicturesAlreadyGone) {
  make(2, 12);
  app.notation_window.stave_views.unload(3);
  app.edit_ports.Unload_Stave_Views();
  EXPECT_EQ(app.notation_window.stave_views.count(), 1);
  EXPECT_EQ(app.notation_window.playback_cursors.count(), 1);
  EXPECT_EQ(app.notation_window.selection_boxes.count(), 1);
  EXPECT_EQ(app.notation_window.wedge_upper_legs.count(), 1);
  EXPECT_EQ(app.notation_window.wedge_lower_legs.count(), 1);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(PageFrame, FramesEveryPictureAndJoinsTheStavesOfEachSystem) {
  struct Case {
    int staves;
    // The lines of pictures 0 .. 2 × staves − 1 before any text or bar is drawn.
    std::vector<std::vector<Segment>> pictures;
  };
  const std::vector<Case> cases{
      {1, {frame(), frame()}},
      {2,
       {frame() + kDownOwnPass + kDownNextPass, frame() + kUp, frame() + kDownOwnPass + kDownNextPass,
        frame() + kUp}},
      // The join between the first and second stave is drawn twice on the first stave's picture;
      // the last stave has none below, the first none above.
      {3,
       {frame() + kDownOwnPass + kDownNextPass, frame() + kUp + kDownNextPass, frame() + kUp,
        frame() + kDownOwnPass + kDownNextPass, frame() + kUp + kDownNextPass, frame() + kUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.staves);
    make(c.staves, 4 * c.staves);
    app.edit_ports.redraw_page();
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(lines_before_text(app.notation_window.stave_views(static_cast<int>(i))), c.pictures[i]);
    }
  }
  EXPECT_EQ(app.reg.Stave_Mid_Y, 700);
}

TEST_F(PageFrame, ClearsWhatWasDrawnBefore) {
  make(1, 4);
  app.notation_window.stave_views(1).graphics().Line(1, 2, 3, 4);
  app.edit_ports.redraw_page();
  EXPECT_EQ(lines_before_text(app.notation_window.stave_views(1)), frame());
}

TEST_F(PageFrame, PrintsThePageNumberAboveTheFirstStaveInTheMusicFontOfTheZoomStep) {
  struct Case {
    int16_t pic_height;
    int16_t page;
    double size;
    const char* number;
  };
  for (const Case& c :
       {Case{30, 0, 12, " 1 "}, Case{110, 0, 44, " 1 "}, Case{170, 2, 68, " 3 "}, Case{50, 9, 20, " 10 "}}) {
    SCOPED_TRACE(c.pic_height);
    make(1, 4, c.page);
    app.reg.Current_Page = c.page;
    app.settings.Pic_Height = c.pic_height;
    app.edit_ports.redraw_page();
    for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i)
      EXPECT_EQ(app.notation_window.stave_views(i).graphics().Font.size, c.size);
    const auto& ops = app.notation_window.stave_views(0).canvas().ops();
    const auto text = std::find_if(ops.begin(), ops.end(),
                                   [](const ui::DrawOp& op) { return std::holds_alternative<DrawText>(op); });
    ASSERT_NE(text, ops.end());
    const DrawText& number = std::get<DrawText>(*text);
    EXPECT_EQ(number.x, -10);
    EXPECT_EQ(number.y, -500);
    EXPECT_EQ(number.text, c.number);
    EXPECT_EQ(number.font.name, "Vellora");
    EXPECT_EQ(number.font.size, c.size);
  }
}

TEST_F(PageFrame, DrawsEveryBarOfEveryStaveStaveByStaveAndChangesNoScoreData) {
  make(2, 8);
  const ScoreTables before = app.score;
  app.edit_ports.redraw_page();
  EXPECT_EQ(app.reg.Draw_Stave, 2);  // every stave passed
  EXPECT_EQ(app.reg.Draw_Bar, 5);    // every bar of the last stave passed
  for (int stave = 0; stave < 2; ++stave)
    for (int bar = 1; bar <= 4; ++bar)
      for (int slot = 0; slot <= 3; ++slot)
        EXPECT_EQ(app.score.event(0, stave, bar, slot), before.event(0, stave, bar, slot));
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(PageFrame, AFirstTieClickIsMarkedOnItsPictureUntilThePageIsDrawnAgain) {
  make(1, 8);
  app.edit_ports.redraw_page();
  const ArcMark mark{
      .picture = 2, .x = 320.5, .y = 849.5, .radius = 15, .start = 3.5, .end = 5.9, .aspect = 0.4};
  app.edit_ports.show_slur_mark(mark);
  const auto& ops = app.notation_window.stave_views(2).canvas().ops();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.back(), ui::DrawOp(ui::DrawArc{320.5, 849.5, 15, 3.5, 5.9, 0.4, {}}));
  app.edit_ports.redraw_page();
  for (const ui::DrawOp& op : app.notation_window.stave_views(2).canvas().ops())
    EXPECT_FALSE(std::holds_alternative<ui::DrawArc>(op));
  // A picture that does not exist is not made for it.
  app.edit_ports.show_slur_mark({.picture = 9});
  EXPECT_FALSE(app.notation_window.stave_views.loaded(9));
}

TEST_F(PageFrame, AScoreWithTooFewBarsForASystemGivesNoPictureToDraw) {
  make(3, 4);  // two bars per stave: less than a system of three staves' worth of pictures
  EXPECT_EQ(app.notation_draw.Stave_Pictures, 0);
  app.edit_ports.redraw_page();
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// While a page is drawn each stave's clef is carried from bar to bar; every bar must come out as
// when it asks for its clef through all the bars before it, and leave the same clef records.
class PageClefs : public test::NotationTest {
 protected:
  PageClefs() : NotationTest(2) {
    test::put_changing_clefs(drawing.score);
    score_before = drawing.score;
    reg_before = reg;
  }

  struct Drawing {
    std::vector<std::vector<ui::DrawOp>> pictures;
    std::vector<int16_t> stave_clefs, headers;
    int16_t in_force;
  };

  // Every bar of the page in order, onto cleared pictures, from the same score and registers.
  Drawing draw_page(bool carried) {
    drawing.score = score_before;
    reg = reg_before;
    const int pictures = drawing.score.Systems_Per_Page() * 2;
    for (int i = 0; i < pictures; ++i) picture(i).cls();
    {
      std::optional<PageClefWalk> walk;
      if (carried) walk.emplace(drawing.notation_draw.Page_Clef_Walk);
      for (int stave = 0; stave < 2; ++stave)
        for (int bar = 1; bar <= drawing.score.Bars_Per_Page() / 2; ++bar) draw(bar, stave);
    }
    Drawing d{.in_force = reg.Clef_In_Force};
    for (int i = 0; i < pictures; ++i) d.pictures.push_back(ops(i));
    for (int stave = 0; stave < 2; ++stave) {
      d.stave_clefs.push_back(reg.Stave_Clef[static_cast<std::size_t>(stave)]);
      d.headers.push_back(drawing.score.stave_header(0, stave).Kind);
    }
    return d;
  }

  // The clef drawn at the start of a stave line.
  std::string line_start_clef(const Drawing& d, int bar, int stave) {
    for (const ui::DrawOp& op : d.pictures[static_cast<std::size_t>((bar - 1) / 2 * 2 + stave)])
      if (const auto* text = std::get_if<ui::DrawText>(&op); text != nullptr && text->x == 55)
        return text->text;
    return "";
  }

  ScoreTables score_before;
  Registers reg_before;
};

TEST_F(PageClefs, CarryingTheClefDrawsWhatAskingAtEveryBarDraws) {
  const Drawing asked = draw_page(false);
  const Drawing carried = draw_page(true);
  for (std::size_t i = 0; i < asked.pictures.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(carried.pictures[i], asked.pictures[i]);
  }
  EXPECT_EQ(carried.stave_clefs, asked.stave_clefs);
  EXPECT_EQ(carried.headers, asked.headers);
  EXPECT_EQ(carried.in_force, asked.in_force);
  // The clefs set in earlier bars open the later lines.
  struct Case {
    int bar, stave;
    const char* clef;
  };
  for (const Case& c :
       {Case{1, 0, "T"}, Case{5, 0, "A"}, Case{9, 0, "A"}, Case{1, 1, "A"}, Case{7, 1, "B"}}) {
    SCOPED_TRACE(c.bar * 10 + c.stave);
    EXPECT_EQ(line_start_clef(carried, c.bar, c.stave), c.clef);
  }
  EXPECT_TRUE(drawing.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
