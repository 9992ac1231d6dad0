// The printed sheet: its scale and font sizes by the number of staff rows, the empty staves with
// the lines that join the staves of a system, the page number, and the printer a sheet goes to.

#include "print/page_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "print/print_fixture.h"
#include "score/clef_in_force.h"
#include "support/changing_clefs.h"

namespace vellora::test {
namespace {

class PagePrint : public PrintTest {};

TEST_F(PagePrint, ScaleAndFontSizesFollowTheRowsOnLetterPaper) {
  struct Case {
    int bars_per_page, rows;
    double scale_height;
    int large, small;
  };
  for (const Case& c : {Case{20, 10, 14500, 39, 7}, Case{22, 11, 15400, 35, 6}, Case{24, 12, 16800, 32, 6}}) {
    SCOPED_TRACE(c.rows);
    make_page(1, c.bars_per_page);
    print_page();
    EXPECT_EQ(model.notation_draw.Stave_Pictures, c.rows);
    ASSERT_FALSE(job.scales.empty());
    EXPECT_EQ(job.scales.back(), std::make_pair(1324.0, c.scale_height));
    EXPECT_EQ(model.print_geometry.Print_Size_Large, c.large);
    EXPECT_EQ(model.print_geometry.Print_Size_Small, c.small);
    // Every glyph of the sheet is in the music font at the large size.
    const std::vector<ui::DrawText> printed = text_ops();
    ASSERT_FALSE(printed.empty());
    for (const ui::DrawText& text : printed) EXPECT_EQ(text.font, (ui::FontSpec{"Vellora", double(c.large)}));
  }
}

TEST_F(PagePrint, PageNumberStandsAboveTheFirstRow) {
  print_page();
  ASSERT_FALSE(texts().empty());
  EXPECT_EQ(texts().front(), Printed(-10, -500, " 1 "));
}

// The vertical lines at x, as (top, bottom) spans, joined where they meet.
std::vector<std::pair<double, double>> vertical_spans(const std::vector<Drawn>& drawn, double x) {
  std::vector<std::pair<double, double>> spans;
  for (const auto& [x1, y1, x2, y2, pen] : drawn)
    if (x1 == x && x2 == x) spans.emplace_back(std::min(y1, y2), std::max(y1, y2));
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> joined;
  for (const auto& span : spans) {
    if (!joined.empty() && span.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, span.second);
    else
      joined.push_back(span);
  }
  return joined;
}

TEST_F(PagePrint, StaveLinesLieOnEveryRowAndBarLinesJoinTheStavesOfASystem) {
  struct Case {
    int staves, bars_per_page;
    std::vector<std::pair<double, double>> bar_line_spans;
  };
  // One stave: each row's own bar lines. Three staves: one line from the top line of the first
  // stave of a system to the bottom line of its third, none across the systems.
  std::vector<std::pair<double, double>> rows_of_one;
  for (int r = 0; r < 10; ++r) rows_of_one.emplace_back(r * 1400 + 500, r * 1400 + 900);
  const Case cases[] = {{1, 20, rows_of_one}, {3, 12, {{500, 3700}, {4700, 7900}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.staves);
    make_page(c.staves, c.bars_per_page);
    model.settings.Pen_Thin = 4;
    new_sheet();
    print_page();
    const std::vector<Drawn> drawn = lines();
    const int rows = model.notation_draw.Stave_Pictures;
    for (double x : {50.0, 662.0, 1274.0}) EXPECT_EQ(vertical_spans(drawn, x), c.bar_line_spans) << x;
    std::map<double, int> stave_lines;
    for (const auto& [x1, y1, x2, y2, pen] : drawn) {
      EXPECT_EQ(pen, 4);
      if (y1 == y2 && x1 == 50 && x2 == 1274) ++stave_lines[y1];
    }
    std::map<double, int> expected;
    for (int r = 0; r < rows; ++r)
      for (int k = -2; k <= 2; ++k) expected[r * 1400 + 700 + k * 100] = 1;
    EXPECT_EQ(stave_lines, expected);
  }
}

TEST_F(PagePrint, AManyRowPageHasEveryRowInPlace) {
  // Sixteen staves in two systems: 32 rows, beyond what 16-bit positions reach.
  make_page(16, 64);
  new_sheet();
  print_page();
  const int rows = model.notation_draw.Stave_Pictures;
  ASSERT_EQ(rows, 32);
  EXPECT_EQ(job.scales.back(), std::make_pair(1324.0, rows * 1400.0));
  // The clef of the last row's first bar.
  const std::vector<Printed> printed = texts();
  EXPECT_NE(std::find(printed.begin(), printed.end(), Printed(55, 31 * 1400 + 360, "T")), printed.end());
  EXPECT_TRUE(model.dialogs.messages().empty());
}

TEST_F(PagePrint, ASheetGoesOnlyToThePrinterChosen) {
  model.fakes.printers.printer_names = {"Office Printer", "Generic"};
  EXPECT_TRUE(print_page_to_printer(model.sheet_printing(), model.fakes.printers, "Generic"));
  ASSERT_EQ(model.fakes.printers.jobs.size(), 1u);
  EXPECT_EQ(model.fakes.printers.jobs[0].printer, "Generic");
  EXPECT_TRUE(model.fakes.printers.jobs[0].pages->ended);
  EXPECT_FALSE(model.fakes.printers.jobs[0].pages->pages.back().ops().empty());
  EXPECT_TRUE(model.dialogs.messages().empty());

  for (const char* missing : {"Gone", ""}) {
    model.dialogs.forget();
    EXPECT_FALSE(print_page_to_printer(model.sheet_printing(), model.fakes.printers, missing));
    EXPECT_EQ(model.fakes.printers.jobs.size(), 1u);
    ASSERT_EQ(model.dialogs.messages().size(), 1u);
    EXPECT_NE(model.dialogs.messages()[0].find("In Procedure Notation_DrawStave"), std::string::npos);
  }
}

// While a sheet is printed each stave's clef is carried from bar to bar; every bar must come out
// as when it asks for its clef through all the bars before it, and leave the same clef records.
TEST_F(PagePrint, CarryingTheClefPrintsWhatAskingAtEveryBarPrints) {
  make_page(2, 40);
  put_changing_clefs(model.score);
  const ScoreTables score_before = model.score;
  const Registers reg_before = reg;
  struct Printing {
    std::vector<ui::DrawOp> sheet;
    std::vector<int16_t> stave_clefs, headers;
  };
  auto print_bars = [&](bool carried) {
    model.score = score_before;
    reg = reg_before;
    new_sheet();
    {
      std::optional<PageClefWalk> walk;
      if (carried) walk.emplace(model.notation_draw.Page_Clef_Walk);
      for (int stave = 0; stave < 2; ++stave)
        for (int bar = 1; bar <= 20; ++bar) print_bar(bar, stave);
    }
    Printing p{.sheet = ops()};
    for (int stave = 0; stave < 2; ++stave) {
      p.stave_clefs.push_back(reg.Stave_Clef[static_cast<std::size_t>(stave)]);
      p.headers.push_back(model.score.stave_header(0, stave).Kind);
    }
    return p;
  };
  const Printing asked = print_bars(false);
  const Printing carried = print_bars(true);
  EXPECT_EQ(carried.sheet, asked.sheet);
  EXPECT_EQ(carried.stave_clefs, asked.stave_clefs);
  EXPECT_EQ(carried.headers, asked.headers);
  // The bass clef of stave 1's bar 6 opens its row of bars 7 and 8.
  const std::vector<ui::DrawText> printed = text_ops();
  EXPECT_NE(std::find_if(printed.begin(), printed.end(),
                         [](const ui::DrawText& text) { return text.x == 55 && text.text == "B"; }),
            printed.end());
  EXPECT_TRUE(model.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora::test
