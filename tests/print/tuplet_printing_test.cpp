#include "print/tuplet_printing.h"

#include "notation/tuplet_drawing.h"
#include "printed_bar_fixture.h"

namespace vellora::test {
namespace {

class TupletPrintingTest : public PrintedBarTest {
 protected:
  ScoreEvent& mark(int beat, int tick, float span, char glyph, int32_t staff_y = 300, int bar = 3) {
    return put(drawn_event(EventKind::Tuplet, beat, tick, span, 0, 0, glyph, staff_y), bar);
  }
  void print_tuplets(int bar = 3) {
    prepare_bar(bar);
    Notation_Draw_Tup_Print(print_ctx());
  }
  // The bracket of a group of n over width w from x at height y: its line 40 above y with a gap
  // w / (2n) wide around the middle of the first and last notes, hooks 50 long.
  std::vector<ui::DrawLine> bracket(double x, double w, int n, double y, bool hooks_down) const {
    const double last = w - w / n;
    const double gap = w / (4 * n);
    const double line = row_top() + y - 40;
    const double hook = hooks_down ? line + 50 : line - 50;
    return {{x - 10, line, x + last / 2 - gap, line, thin()},
            {x + last / 2 + gap, line, x + last + 10, line, thin()},
            {x - 10, line, x - 10, hook, thin()},
            {x + last + 10, line, x + last + 10, hook, thin()}};
  }
};

// Sizes by span and number: half a beat, one beat and two beats; a duplet, a triplet and a group
// of nine; lower-case numbers turn the hooks down; a letter that is no digit counts three, even
// after a mark of another size.
TEST_F(TupletPrintingTest, BracketSizes) {
  const double w = 131.25;
  struct Case {
    int beat, tick;
    float span;
    char glyph;
    double width;
    int n;
    bool hooks_down;
  };
  const Case cases[] = {
      {1, 0, 10, 'G', w, 3, false}, {2, 0, 8, 'F', w / 2, 2, false}, {1, 32, 12, 'P', 2 * w, 9, false},
      {3, 0, 10, 'g', w, 3, true},  {1, 0, 12, 'k', 2 * w, 6, true}, {2, 16, 10, 'Q', w, 3, false},
  };
  prepare_bar(3);
  std::vector<ui::DrawLine> expected;
  for (const Case& c : cases) {
    mark(c.beat, c.tick, c.span, c.glyph);
    const std::vector<ui::DrawLine> lines =
        bracket(135 + (c.beat - 1) * w + c.tick * w / 64, c.width, c.n, 300, c.hooks_down);
    expected.insert(expected.end(), lines.begin(), lines.end());
  }
  printer.DrawWidth = 9;
  print_tuplets();
  expect_lines(printed<ui::DrawLine>(), expected);
  EXPECT_EQ(reg.drawn.GlyphChar, 'Q');
}

// A highlighted mark gets no bracket on paper (the screen draws it in the highlight colour), nor
// does a mark of a span the tools never write, nor any mark of a bar of less than one beat.
TEST_F(TupletPrintingTest, MarksWithoutBracket) {
  mark(1, 0, 10, 'G').Kind = EventKind::Tuplet | KindHighlight;
  mark(2, 0, 9, 'G');
  print_tuplets();
  EXPECT_EQ(printed_count(), 0u);
  Notation_Draw_Tup(ctx());
  EXPECT_EQ(drawn<ui::DrawLine>(reg.Draw_Line).size(), 4u);

  struct Case {
    int num, den;
    size_t lines;
  };
  for (const Case& c : {Case{3, 8, 4}, Case{1, 8, 0}, Case{3, 32, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.num << "/" << c.den);
    clear_sheet();
    time(c.num, c.den);
    mark(1, 0, 8, 'G', 300, 4);
    prepare_bar(4);
    Notation_Draw_Tup_Print(print_ctx());
    EXPECT_EQ(printed<ui::DrawLine>().size(), c.lines);
    score.count(0, 0, 4) = 0;
  }
}

}  // namespace
}  // namespace vellora::test
