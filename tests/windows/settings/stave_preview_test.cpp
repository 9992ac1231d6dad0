// The Stave tab's preview: the clef, key and time signature of the selected stave at their places,
// the default interval direction it gives and shows, and "C" or "/C" in the beats box.

#include "windows/settings/stave_preview.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "score/score_event.h"
#include "score/stave_table.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

struct Printed {
  double x, y;
  std::string text;
  bool operator==(const Printed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Printed& p) {
  return out << "\"" << p.text << "\" at (" << p.x << ", " << p.y << ")";
}

class StavePreview : public SettingsTest {
 protected:
  void show(int16_t clef, int16_t key, int16_t word, int16_t stave = 3) {
    f.Selected_Stave = stave;
    f.Stave_Table(stave, StaveColumn::Clef) = clef;
    f.Stave_Table(stave, StaveColumn::Key) = key;
    f.Stave_Table(stave, StaveColumn::TimeSig) = word;
    draw_stave_preview(f, app.settings, app.dialogs);
  }

  std::vector<Printed> printed() const {
    std::vector<Printed> texts;
    for (const ui::DrawOp& op : f.stave_preview_view.canvas().ops())
      if (const auto* text = std::get_if<ui::DrawText>(&op)) {
        texts.push_back({text->x, text->y, text->text});
        EXPECT_EQ(text->font, (ui::FontSpec{.name = "Vellora", .size = 36}));
      }
    return texts;
  }
};

TEST_F(StavePreview, PrintsClefKeyAndTimeAtTheirPlaces) {
  struct Case {
    const char* name;
    int16_t clef, key, word;
    std::vector<Printed> expected;
  };
  const std::vector<Case> cases{
      {"treble, no key, 4/4", 0, 0, 1028, {{10, 0, "T"}, {30, -38, " 4 "}, {30, -16, " 4 "}}},
      {"bass, three flats, common time",
       3,
       -3,
       CommonTime,
       {{10, -18, "B"}, {30, -21, "-"}, {37, -38, "-"}, {44, -17, "-"}, {61, -20, "N"}}},
      // A tenor signature stands on its own notes: one step above the treble's pattern, its F and
      // G sharps an octave lower.
      {"tenor, two sharps, alla breve",
       2,
       2,
       AllaBreve,
       {{10, -25, "A"}, {30, -12, "+"}, {37, -34, "+"}, {54, -20, "n"}}},
      {"tenor, three flats",
       2,
       -3,
       1028,
       {{10, -25, "A"}, {30, -35, "-"}, {37, -52, "-"}, {44, -31, "-"}, {51, -38, " 4 "}, {51, -16, " 4 "}}},
      {"alto, one sharp, one flat away",
       1,
       1,
       1027,
       {{10, -16, "A"}, {30, -37, "+"}, {37, -38, " 3 "}, {37, -16, " 4 "}}},
      {"treble, seven sharps, 6/8",
       0,
       7,
       2054,
       {{10, 0, "T"},
        {30, -42, "+"},
        {37, -29, "+"},
        {44, -49, "+"},
        {51, -33, "+"},
        {58, -18, "+"},
        {65, -38, "+"},
        {72, -22, "+"},
        {79, -38, " 6 "},
        {79, -16, " 8 "}}},
      {"treble, seven flats",
       0,
       -7,
       1028,
       {{10, 0, "T"},
        {30, -30, "-"},
        {37, -47, "-"},
        {44, -26, "-"},
        {51, -40, "-"},
        {58, -20, "-"},
        {65, -36, "-"},
        {72, -16, "-"},
        {79, -38, " 4 "},
        {79, -16, " 4 "}}},
      {"no clef of the four", 7, -1, 1028, {{30, 10, "-"}, {37, -38, " 4 "}, {37, -16, " 4 "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.clef, c.key, c.word);
    EXPECT_EQ(printed(), c.expected);
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(StavePreview, DrawsFiveStaffLinesOnAClearedPicture) {
  f.stave_preview_view.graphics().Line(0, 0, 5, 5);
  show(0, 0, 1028);
  std::vector<ui::DrawLine> lines;
  for (const ui::DrawOp& op : f.stave_preview_view.canvas().ops())
    if (const auto* line = std::get_if<ui::DrawLine>(&op)) lines.push_back(*line);
  std::vector<ui::DrawLine> expected;
  for (double y : {20, 30, 40, 50, 60}) expected.push_back({10, y, 100, y, {}});
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(f.stave_preview_view.scale_width(), 110);
  EXPECT_EQ(f.stave_preview_view.scale_height(), 80);
}

// A stave without a direction is given the one of its clef, and a stave with one keeps it, whatever
// its clef; the option that shows the direction is selected. The user's choice is the stave's.
TEST_F(StavePreview, GivesAStaveWithoutDirectionTheOneOfItsClefAndShowsIt) {
  f.set_visible(true);  // a preview drawn while the dialog is put away gives no direction
  struct Case {
    int16_t clef, before, after;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 1}, Case{2, 0, 2}, Case{3, 0, 2}, Case{0, 2, 2},
                        Case{3, 1, 1}, Case{9, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "clef " << c.clef << ", direction " << c.before);
    f.interval_up_option.set_value(false);
    f.interval_down_option.set_value(false);
    app.settings.Interval_Direction[3] = c.before;
    show(c.clef, 0, 1028);
    EXPECT_EQ(app.settings.Interval_Direction[3], c.after);
    EXPECT_EQ(f.interval_up_option.value(), c.after == 2);
    EXPECT_EQ(f.interval_down_option.value(), c.after == 1);
    ui::OptionButton& other = c.after == 2 ? f.interval_down_option : f.interval_up_option;
    other.click();
    EXPECT_EQ(app.settings.Interval_Direction[3], c.after == 2 ? 1 : 2) << "chosen by the user";
  }
}

// The commands choose their tab before they show the dialog, and a tab other than the one the
// dialog was closed on draws the preview of the stave the dialog showed last, perhaps of a score
// since replaced: the stave is given the direction of the clef the score gives it, as the dialog
// shows it once filled.
TEST_F(StavePreview, AStaveIsGivenTheDirectionOfItsClefInTheScoreWhateverTheDialogShowedBefore) {
  app.window_ports.Display_Stave_Settings = [this] { draw_stave_preview(f, app.settings, app.dialogs); };
  app.main_frame.find_menu("Bar_Set")->click();
  ASSERT_EQ(f.Stave_Table(0, StaveColumn::Clef), ClefCode::Treble);
  f.bar_tab_ok.click();
  app.score.event(0, 0, 1, 1).Value = ClefCode::Bass;
  app.settings.Interval_Direction.fill(0);
  app.main_frame.find_menu("StaveSet")->click();
  EXPECT_EQ(app.settings.Interval_Direction[0], 2);
  EXPECT_TRUE(f.interval_up_option.value());
  EXPECT_FALSE(f.interval_down_option.value());
}

TEST_F(StavePreview, WritesCommonTimeAndAllaBreveIntoTheBeatsBox) {
  struct Case {
    int16_t word;
    const char* beats_text;
  };
  for (const Case& c : {Case{CommonTime, "C"}, Case{AllaBreve, "/C"}, Case{2051, "7"}}) {
    SCOPED_TRACE(c.word);
    f.beats_box.set_text("7");
    show(0, 0, c.word);
    EXPECT_EQ(f.beats_box.text(), c.beats_text);
  }
}

TEST_F(StavePreview, AStaveOutsideTheTableIsReported) {
  f.Selected_Stave = 16;
  draw_stave_preview(f, app.settings, app.dialogs);
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("Display_Stave_Settings"), std::string::npos);
  EXPECT_EQ(printed(), std::vector<Printed>{});
}

}  // namespace
}  // namespace vellora::test
