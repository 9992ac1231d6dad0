// One bar on the printed sheet: the key change in a row's second bar placed for the clef in force
// there, the staff row of the bar, and the centring of tuplet numbers. The signs both surfaces
// place alike are checked side by side in bar_signs_test.cpp.

#include "print/bar_print.h"

#include <gtest/gtest.h>

#include "notation/opening_clef.h"
#include "print/print_fixture.h"
#include "print/signature_print.h"

namespace vellora::test {
namespace {

using BarPrint = PrintTest;

TEST_F(BarPrint, KeyChangeInARowsSecondBarTakesTheClefInForceThere) {
  // A bass stave whose clef changes to treble within bar 3: the sharp of bar 4 stands where the
  // treble clef has it.
  set_opening_clef(model.score, ClefCode::Bass);
  ScoreEvent change;
  change.Kind = EventKind::ClefChange;
  change.Beat = 2;
  change.Value = ClefCode::Treble;
  change.GlyphChar = 't';
  put(change);
  set_bar_record(model.score, 3, 0);
  set_bar_record(model.score, 4, 1);
  print_bar(3);
  new_sheet();
  print_bar(4);
  EXPECT_EQ(texts(), (std::vector<Printed>{{687, kTop - 60, "+"}}));
}

TEST_F(BarPrint, ClefOfNoKnownCodePrintsNothingButTakesItsRoom) {
  const PrintContext ctx = context();
  reg.Draw_Line = 1;
  model.notation_draw.Draw_X = 55;
  reg.drawn.Value = 5;
  reg.drawn.Duration = 35;
  Notation_Draw_Clef_Print(ctx);
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(model.notation_draw.Draw_X, 90);
}

TEST_F(BarPrint, ABarBeyondTheSheetsRowsPrintsNothing) {
  model.notation_draw.Stave_Pictures = 1;
  print_bar(3);
  EXPECT_TRUE(ops().empty());
  print_bar(1);
  EXPECT_FALSE(ops().empty());
}

ScoreEvent tuplet_mark(int16_t beat, int32_t tick, char glyph, float span) {
  ScoreEvent e;
  e.Kind = EventKind::Tuplet;
  e.Beat = beat;
  e.Ticks = tick;
  e.GlyphChar = glyph;
  e.Duration = span;
  e.GlyphY = 100;
  e.StaffY = 700;
  return e;
}

TEST_F(BarPrint, TupletNumbersStandInTheMiddleOfTheirGroups) {
  struct Case {
    const char* name;
    ScoreEvent mark;
    int beat, tick;
    std::string glyph;
  };
  const Case cases[] = {
      {"triplet over a crotchet", tuplet_mark(2, 0, 'G', DurationCode::Crot), 2, 21, "G"},
      {"sextuplet over a minim from tick 40", tuplet_mark(1, 40, 'K', DurationCode::Minim), 2, 29, "K"},
      {"duplet over a quaver, placed above", tuplet_mark(1, 0, 'f', DurationCode::Quav), 1, 8, "F"},
      {"nonuplet over a crotchet", tuplet_mark(3, 0, 'P', DurationCode::Crot), 3, 28, "P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_page(1, 20);
    new_sheet();
    put(c.mark);
    print_bar();
    EXPECT_EQ(event_texts(), (std::vector<Printed>{{bar3_x(c.beat, c.tick) - 4, kTop + 100, c.glyph}}));
  }
}

TEST_F(BarPrint, AMarkWithoutADigitNeverTakesTheNumberOfTheMarkBefore) {
  put(tuplet_mark(1, 0, 'G', DurationCode::Crot));
  put(tuplet_mark(3, 0, 'X', DurationCode::Crot));
  print_bar();
  EXPECT_EQ(event_texts(), (std::vector<Printed>{{bar3_x(1, 21) - 4, kTop + 100, "G"},
                                                 {bar3_x(3, 0) - 4, kTop + 100, "X"}}));
}

}  // namespace
}  // namespace vellora::test
