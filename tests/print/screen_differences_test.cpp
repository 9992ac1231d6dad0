// What the printed sheet does differently from the notation window for the same bar: each
// difference drawn on both, side by side.

#include <gtest/gtest.h>

#include <functional>

#include "base/failure_scope.h"
#include "notation/bar_drawing.h"
#include "notation/lyric_drawing.h"
#include "print/lyric_printing.h"
#include "print/print_fixture.h"

namespace vellora::test {
namespace {

// Each test fills bar 3, calls draw_both, and reads back two recordings: the stave picture's
// canvas and the print sheet. Both surfaces work from the same score and registers, the window
// first and the sheet after it. The static helpers take the row top off the sheet's y values (0
// for the window), so that both sides are written as offsets within one staff row. What then
// differs between the two lists is a difference between the surfaces themselves.
class ScreenAndSheet : public PrintTest {
 protected:
  // The same bar drawn into its stave picture (row 1 of the page) and printed on the sheet.
  void draw_both() {
    ui::PictureBox& picture = model.stave_pictures(1);
    // This gives the picture the units of one printed row, 1324 wide and 1400 high, so that its
    // positions can be set beside the sheet's without conversion.
    picture.set_scale(1324, 1400);
    picture.graphics().Font = ui::FontSpec{"Vellora", 44};
    // These registers choose the bar for the window's drawing; print_bar sets them again for its
    // own.
    reg.Current_Page = 0;
    reg.Draw_Stave = 0;
    reg.Draw_Bar = kBar;
    Notation_Place_Notes_Bar(model.notation_context());
    print_bar();
  }
  const std::vector<ui::DrawOp>& screen_ops() { return model.stave_pictures(1).canvas().ops(); }

  // The texts after the row-start clef, with the sheet's moved up by the row top.
  static std::vector<ui::DrawText> after_clef(const std::vector<ui::DrawOp>& ops, double top) {
    std::vector<ui::DrawText> found;
    for (const ui::DrawOp& op : ops)
      if (const auto* text = std::get_if<ui::DrawText>(&op)) {
        // Only y is changed in the copy; font and colour stay as recorded, because the grace,
        // colour and lyric tests read them.
        ui::DrawText moved = *text;
        moved.y -= top;
        found.push_back(moved);
      }
    // The first text is taken to be the clef without a check, so this holds only for a bar that
    // opens a row. An empty recording gives an empty list.
    if (!found.empty()) found.erase(found.begin());
    return found;
  }
  static std::vector<Drawn> line_ops(const std::vector<ui::DrawOp>& ops, double top) {
    std::vector<Drawn> found;
    for (const ui::DrawOp& op : ops)
      if (const auto* l = std::get_if<ui::DrawLine>(&op))
        found.emplace_back(l->x1, l->y1 - top, l->x2, l->y2 - top, l->pen.width);
    return found;
  }
  // Fonts and colours are dropped here, since the music font is 44 on the window and 39 on the
  // sheet and would never compare equal.
  static std::vector<Printed> positions(const std::vector<ui::DrawText>& texts) {
    std::vector<Printed> found;
    for (const ui::DrawText& t : texts) found.emplace_back(t.x, t.y, t.text);
    return found;
  }
};

TEST_F(ScreenAndSheet, NoteMarksStandWhereEachSurfacePlacesThem) {
  struct Case {
    const char* name;
    ScoreEvent event;
    std::vector<Printed> screen;  // after the head
    std::vector<Printed> sheet;
  };
  // The window writes a double flat as two characters and the sheet as one, yet a down stem moves
  // both 15 further left: 24 to 39 and 21 to 36. Beside an up stem the dots start at 20 on both,
  // but step by 5 on the window and by 7 on the sheet.
  const Case cases[] = {
      {"sharp", print_note('C', 700, 10, 1), {{kBeatOneX - 15, 150, "+"}}, {{kBeatOneX - 17, 150, "+"}}},
      {"natural", print_note('C', 700, 10, 3), {{kBeatOneX - 15, 140, "#"}}, {{kBeatOneX - 17, 140, "#"}}},
      {"double flat", print_note('C', 700, 10, 8), {{kBeatOneX - 24, 60, "--"}}, {{kBeatOneX - 21, 60, "/"}}},
      {"double flat beside a down stem",
       print_note('k', 700, 10, 8),
       {{kBeatOneX - 39, 60, "--"}},
       {{kBeatOneX - 36, 60, "/"}}},
      {"three dots",
       print_note('C', 700, 11.75, 0),
       {{kBeatOneX + 10, 30, "."}, {kBeatOneX + 15, 30, "."}, {kBeatOneX + 20, 30, "."}},
       {{kBeatOneX + 12, 30, "."}, {kBeatOneX + 17, 30, "."}, {kBeatOneX + 22, 30, "."}}},
      {"three dots beside an up stem",
       print_note('i', 700, 11.75, 0),
       {{kBeatOneX + 20, 30, "."}, {kBeatOneX + 25, 30, "."}, {kBeatOneX + 30, 30, "."}},
       {{kBeatOneX + 20, 30, "."}, {kBeatOneX + 27, 30, "."}, {kBeatOneX + 34, 30, "."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh score, sheet and set of stave pictures for each case keeps earlier marks out of both
    // lists.
    make_page(1, 20);
    put(c.event);
    draw_both();
    const std::string head(1, static_cast<char>(c.event.GlyphChar));
    std::vector<Printed> screen{{kBeatOneX - 4, 100, head}};
    screen.insert(screen.end(), c.screen.begin(), c.screen.end());
    std::vector<Printed> sheet{{kBeatOneX - 4, 100, head}};
    sheet.insert(sheet.end(), c.sheet.begin(), c.sheet.end());
    EXPECT_EQ(positions(after_clef(screen_ops(), 0)), screen);
    EXPECT_EQ(positions(after_clef(ops(), kTop)), sheet);
  }
}

TEST_F(ScreenAndSheet, LedgerLinesAreLongerOnPaper) {
  // A head at 950 lies just below the bottom stave line at 900, which calls for one ledger line,
  // at 900.
  put(print_note('C', 950, 10, 0));
  draw_both();
  const double thin = model.settings.Pen_Thin;
  std::vector<Drawn> screen;
  // The window's recording can hold other lines at this height, so only one starting right of x
  // 100 counts; the ledger line starts at 135 - 8 = 127. The sheet's list needs no such filter, as
  // print_bar draws no stave lines.
  for (const Drawn& l : line_ops(screen_ops(), 0))
    if (std::get<1>(l) == 900 && std::get<3>(l) == 900 && std::get<0>(l) > 100) screen.push_back(l);
  ASSERT_EQ(screen.size(), 1u);
  EXPECT_EQ(std::get<0>(screen[0]), kBeatOneX - 8);
  EXPECT_EQ(std::get<2>(screen[0]), kBeatOneX + 10);
  EXPECT_EQ(line_ops(ops(), kTop), (std::vector<Drawn>{{kBeatOneX - 10, 900, kBeatOneX + 15, 900, thin}}));
}

TEST_F(ScreenAndSheet, TheGraceSlashStartsFurtherBack) {
  ScoreEvent e = print_note('Q', 700, 10, 0);
  e.Flags = EventFlags::Grace;
  e.PartnerId = 1;
  put(e);
  draw_both();
  // The result is how far the slash starts before the right edge of the grace note. Measuring with
  // each surface's own graphics, in the font recorded there, makes the two distances comparable
  // although the sizes differ.
  const auto slash_back = [](const std::vector<ui::DrawText>& texts, ui::Graphics& measure) {
    EXPECT_EQ(texts.size(), 2u);
    // The expectation above does not stop the test, so this keeps the indexing below within the
    // list; 0 then fails the comparison with 8 or 10 as well.
    if (texts.size() < 2) return 0.0;
    measure.Font = texts[0].font;
    return texts[0].x + measure.TextWidth(texts[0].text) - texts[1].x;
  };
  EXPECT_DOUBLE_EQ(slash_back(after_clef(screen_ops(), 0), model.stave_pictures(1).graphics()), 8);
  EXPECT_DOUBLE_EQ(slash_back(after_clef(ops(), kTop), printer), 10);
}

TEST_F(ScreenAndSheet, NotesAndMarksCarryNoColourOnPaper) {
  model.settings.Show_Parts = true;
  // A known highlight colour lets the test show that the window did colour something, so black on
  // the sheet is not merely the result of nothing being highlighted.
  model.tool.Highlight_Colour = 9;
  ScoreEvent overflow = print_note('C', 700, 10, 0);
  overflow.Kind = EventKind::Overflow;
  put(overflow);
  ScoreEvent upper = print_note('C', 700, 10, 0);
  upper.Beat = 2;
  upper.Flags = 1;
  put(upper);
  // The fingering finds its text through GlyphChar, which is 1 here to match this index; the sheet
  // prints it as "5".
  model.score.Text_Strings(1) = "16";  // the fifth finger
  ScoreEvent finger;
  finger.Kind = EventKind::Fingering | KindHighlight;
  finger.Beat = 3;
  finger.GlyphChar = 1;
  finger.StaffY = 800;
  put(finger);
  ScoreEvent page;
  page.Kind = EventKind::PageMark | KindHighlight;
  page.Beat = 4;
  page.Value = 2;
  put(page);
  draw_both();
  // The window shows the cursor event in the highlight colour; the sheet never does.
  bool highlighted_on_screen = false;
  for (const ui::DrawText& text : after_clef(screen_ops(), 0))
    highlighted_on_screen = highlighted_on_screen || text.colour == ui::palette_colour(9);
  EXPECT_TRUE(highlighted_on_screen);
  const std::vector<ui::DrawText> sheet = after_clef(ops(), kTop);
  // With no texts the loop below would pass without checking a colour.
  ASSERT_FALSE(sheet.empty());
  bool fingering = false;
  for (const ui::DrawText& text : sheet) {
    EXPECT_EQ(text.colour, ui::kBlack) << text.text;
    if (text.text == "5") {
      fingering = true;
      EXPECT_EQ(text.font.size, 8);
    }
  }
  // This makes sure that the size check in the loop was really reached.
  EXPECT_TRUE(fingering);
}

TEST_F(ScreenAndSheet, TheRestOfSeveralBarsIsDrawnWithThePrintersPens) {
  // Three different widths let each recorded pen be traced to its setting: on the sheet 14 is
  // twice the thick pen of 7, and 8 is twice the medium pen of 4.
  model.settings.Pen_Thin = 2;
  model.settings.Pen_Medium = 4;
  model.settings.Pen_Thick = 7;
  model.score.Text_Strings(1) = "@4";
  ScoreEvent e;
  e.Kind = EventKind::Expression;
  e.Beat = 1;
  e.GlyphChar = 1;
  e.StaffY = 700;
  put(e);
  draw_both();
  std::vector<double> screen_pens;
  for (const Drawn& l : line_ops(screen_ops(), 0))
    if (std::get<0>(l) > 100) screen_pens.push_back(std::get<4>(l));
  EXPECT_EQ(screen_pens, (std::vector<double>{5, 2, 2}));
  std::vector<double> sheet_pens;
  for (const Drawn& l : line_ops(ops(), kTop)) sheet_pens.push_back(std::get<4>(l));
  EXPECT_EQ(sheet_pens, (std::vector<double>{14, 8, 8}));
  // The printer must be back at the thin pen that print_bar set, or whatever is drawn next would
  // come out too wide.
  EXPECT_EQ(printer.DrawWidth, 2);
}

// The words of a bar: the window reads every slot a bar has and leaves the last event it looked at
// in the drawn event; the sheet stops at the bar's own event count and leaves the drawn event
// alone.
TEST_F(ScreenAndSheet, LyricWordsReadTheBarEachSurfaceItsOwnWay) {
  put(print_note('C', 700));
  ScoreEvent past_the_count = print_note('C', 700);
  past_the_count.Beat = 3;
  past_the_count.Value = 64;
  put(past_the_count);
  // The second note stays in its slot but now lies beyond the count. This has to follow both calls
  // of put, which add to the bar.
  model.score.count(0, 0, kBar) = 1;
  model.score.Lyric_Text(0, model.score.absolute_bar(0, kBar)) = "a b";
  draw_both();
  const auto words = [](const std::vector<ui::DrawText>& texts) {
    std::vector<Printed> found;
    for (const ui::DrawText& text : texts)
      if (text.font.name == "Arial") found.emplace_back(text.x, text.y, text.text);
    return found;
  };
  // Beat 3 is at 135 + 2 * 131.25 = 397.5, and a word starts 10 to the left of its note. The sheet
  // has no counted event left for "b" and drops it.
  EXPECT_EQ(words(after_clef(screen_ops(), 0)),
            (std::vector<Printed>{{bar3_x(1, 0) - 10, 1220, "a "}, {bar3_x(3, 0) - 10, 1220, "b"}}));
  EXPECT_EQ(words(after_clef(ops(), kTop)), (std::vector<Printed>{{bar3_x(1, 0) - 10, 1250, "a "}}));

  struct Case {
    const char* name;
    std::function<void(FailureScope&)> draw;
    int16_t kind, beat, value;
  };
  // The window's values are those of the note beyond the count, the last event it reads; the
  // sheet's are the ones set before the call.
  const Case cases[] = {
      {"window", [&](FailureScope& scope) { Notation_Draw_Lyrics(model.notation_context(), scope); },
       EventKind::Note, 3, 64},
      {"sheet", [&](FailureScope& scope) { Notation_Print_Lyrics(context(), scope); }, 0, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Beat 9 cannot occur in this 4/4 bar, so a changed drawn event shows at once. Setting it on
    // each pass keeps what the window leaves behind out of the sheet's case.
    reg.drawn.Kind = 0;
    reg.drawn.Beat = 9;
    reg.drawn.Value = 0;
    FailureScope scope("words");
    // The bar, the stave and the printer are still those that draw_both left, so it must have run
    // before this call.
    c.draw(scope);
    EXPECT_FALSE(scope.pending());
    EXPECT_EQ(reg.drawn.Kind, c.kind);
    EXPECT_EQ(reg.drawn.Beat, c.beat);
    EXPECT_EQ(reg.drawn.Value, c.value);
  }
}

}  // namespace
}  // namespace vellora::test
