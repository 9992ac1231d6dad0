// The links between the braille window and the notation window.

#include "windows/braille/braille_links.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/braille_editing.h"

namespace vellora {
namespace {

using test::BrailleEditing;
using test::BraillePage;

TEST(BrailleLinks, LineOfAMeasure) {
  // Lines 1..6: a heading, then measures 1, 1, 3, 3 and 4.
  const std::vector<int32_t> table = {0, 0, 1, 1, 3, 3, 4};
  const struct {
    std::vector<int32_t> table;
    int32_t measure;
    int32_t line_count;
    int32_t line;
  } cases[] = {
      {table, 1, 99, 2},
      {table, 2, 99, 2},  // begins no line: the nearest earlier measure's
      {table, 3, 99, 4},
      {table, 4, 99, 6},
      {table, 9, 99, 6},   // after the last line's measure
      {table, -5, 99, 1},  // before the first line's
      {table, 4, 3, 2},    // lines past the text are not looked at
      {{0, 0, 3, 1, 2}, 2, 99, 1},
      {{}, 1, 99, 0},
      {{0}, 1, 99, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(braille_line_of_measure(c.table, c.measure, c.line_count), c.line)
        << c.measure << " in " << c.table.size();
}

TEST(BrailleLinks, NotationPlaceOfAMeasure) {
  const struct {
    int32_t measure;
    int32_t first;
    int32_t bars;
    int32_t last_page;
    std::optional<NotationPlace> place;
  } cases[] = {
      {1, 1, 4, 1, NotationPlace{0, false, 0}},   {2, 1, 4, 1, NotationPlace{0, true, 0}},
      {3, 1, 4, 1, NotationPlace{0, false, 0.5}}, {4, 1, 4, 1, NotationPlace{0, true, 0.5}},
      {5, 1, 4, 1, NotationPlace{1, false, 0}},   {9, 1, 4, 1, std::nullopt},
      {5, 5, 4, 1, NotationPlace{0, false, 0}},   {10, 5, 4, 1, NotationPlace{1, true, 0}},
      {0, 1, 4, 1, NotationPlace{0, true, 0}},    {1, 1, 0, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<NotationPlace> place =
        notation_place_of_measure(c.measure, c.first, c.bars, c.last_page);
    ASSERT_EQ(place.has_value(), c.place.has_value()) << c.measure << " from " << c.first;
    if (!place) continue;
    EXPECT_EQ(place->page, c.place->page) << c.measure << " from " << c.first;
    EXPECT_EQ(place->right_bar, c.place->right_bar) << c.measure << " from " << c.first;
    EXPECT_DOUBLE_EQ(place->fraction, c.place->fraction) << c.measure << " from " << c.first;
  }
}

// A document of a heading and six lines of music, two measures a line (the last line four), on a
// score of three pages of four bars. The links count from the score's first bar number, whatever
// the settings dialog's box still shows ("1" here).
class Links : public ::testing::Test {
 protected:
  Links() : e(BraillePage{25, 40, false, 2}, {"HEADING", "M1", "M3", "M5", "M7", "M9", "M13"}) {
    test::make_empty_score(e.app(), 1, 4, 2);
    e.app().braille_layout.Braille_Line_Measure = {0, 0, 1, 3, 5, 7, 9, 13};
    e.app().settings_dialog.start_bar_number_box.set_text("1");
    e.app().notation_window.show();
  }
  BrailleEditing e;
};

TEST_F(Links, NotationToBraille) {
  const struct {
    int page;
    int bar;
    const char* first;
    int line;
  } cases[] = {
      {0, 1, "1", 2}, {0, 2, "1", 2}, {0, 3, "1", 3}, {1, 1, "1", 4},
      {2, 4, "1", 6}, {2, 4, "5", 7}, {0, 1, "5", 4}, {0, 1, "-3", 1},
  };
  for (const auto& c : cases) {
    Application& app = e.app();
    app.doc.First_Bar_Number = c.first;
    app.reg.Current_Page = static_cast<int16_t>(c.page);
    app.reg.Current_Bar = static_cast<int16_t>(c.bar);
    app.notation_window.LinkBtoN();
    EXPECT_EQ(e.caret_line(), c.line) << c.page << " " << c.bar << " " << c.first;
    EXPECT_EQ(e.caret_column(), 1);
    EXPECT_EQ(e.box().top_line(), c.line - 1);
  }
}

// The notation window hidden, the braille box takes the focus; the braille window hidden, nothing
// moves.
TEST_F(Links, NotationToBrailleFocusAndHiddenWindow) {
  Application& app = e.app();
  app.notation_window.hide();
  app.reg.Current_Bar = 3;
  app.notation_window.LinkBtoN();
  EXPECT_EQ(e.caret_line(), 3);
  EXPECT_EQ(app.braille_window.focused(), &app.braille_window.braille_box);
  app.braille_window.hide();
  app.reg.Current_Bar = 1;
  app.notation_window.LinkBtoN();
  EXPECT_EQ(e.caret_line(), 3);
}

TEST_F(Links, BrailleToNotation) {
  Application& app = e.app();
  ui::ScrollBar& across = app.notation_window.horizontal_scroll_bar;
  ui::ScrollBar& down = app.notation_window.vertical_scroll_bar;
  // Lines 2..6 begin measures 1, 3, 5, 7 and 9, four bars a page; measure 13 is past the score.
  const struct {
    int line;
    const char* first;
    int page;  // -1: unchanged
    bool right;
    int down;
  } cases[] = {
      {2, "1", 0, false, 0},  {3, "1", 0, false, 500}, {4, "1", 1, false, 0},  {6, "1", 2, false, 0},
      {7, "1", -1, false, 0}, {4, "5", 0, false, 0},   {5, "4", 0, true, 500}, {1, "1", 0, true, 0},
  };
  for (const auto& c : cases) {
    app.doc.First_Bar_Number = c.first;
    app.reg.Current_Page = 7;
    across.set_value((across.min() + across.max()) / 2);
    down.set_value((down.min() + down.max()) / 2);
    const size_t redraws = app.notation_window.page_redraws().size();
    e.click_at(c.line, 1);
    EXPECT_EQ(app.reg.Current_Page, c.page < 0 ? 7 : c.page) << c.line << " " << c.first;
    EXPECT_EQ(app.notation_window.page_redraws().size(), redraws + (c.page < 0 ? 0 : 1)) << c.line;
    if (c.page < 0) continue;
    EXPECT_EQ(across.value(), c.right ? across.max() : across.min()) << c.line << " " << c.first;
    // The bar's range follows the page as the horizontal bar moves it: the system line of the
    // measure is the top (0) or further down.
    if (c.down == 0)
      EXPECT_EQ(down.value(), down.min()) << c.line << " " << c.first;
    else
      EXPECT_GT(down.value(), down.min()) << c.line << " " << c.first;
  }
  // A line past the table moves nothing.
  e.app().braille_layout.Braille_Line_Measure.resize(3);
  e.app().reg.Current_Page = 7;
  e.click_at(5, 1);
  EXPECT_EQ(e.app().reg.Current_Page, 7);
}

}  // namespace
}  // namespace vellora
