#include "print/hairpin_printing.h"

#include "notation/hairpin_drawing.h"
#include "print/volta_printing.h"
#include "printed_bar_fixture.h"
#include "support/hairpin_expected.h"

namespace vellora::test {
namespace {

class HairpinPrintingTest : public PrintedBarTest {
 protected:
  // A marker with the far end's x and the axis height the hairpin tool gives it.
  static ScoreEvent marker(int16_t kind, int32_t value, int beat, int tick, int32_t end_x, int32_t y = 1200) {
    return hairpin_marker(kind, value, beat, tick, end_x, y);
  }
  void print_marker(const ScoreEvent& e, int bar = 4) {
    prepare_bar(bar);
    load_event(e);
    if ((e.Kind & KindMask) == EventKind::Crescendo) {
      Notation_Draw_Cresc_Print(print_ctx(), reg.drawn);
    } else {
      Notation_Draw_Dim_Print(print_ctx(), reg.drawn);
    }
  }
  std::vector<ui::DrawLine> wedge(int16_t kind, double x0, double x1, double y) const {
    return expected_wedge(kind, x0, x1, row_top() + y, thin());
  }
};

// A first marker prints the whole wedge from its own x to the far end it keeps, on its own row,
// with the pen and colour in force; highlighted or shown in parts, it takes no colour.
TEST_F(HairpinPrintingTest, FirstMarkerPrintsTheWedge) {
  struct Case {
    int16_t kind;
    int beat, tick;
    int32_t end_x;
    double x0;
  };
  const Case cases[] = {
      {EventKind::Crescendo, 2, 0, 1100, 852},
      {EventKind::Decrescendo | KindHighlight, 3, 16, 1250, 1027},
      {EventKind::Crescendo, 4, 0, 900, 1132},   // leftwards, still closed at its start
      {EventKind::Decrescendo, 2, 0, 852, 852},  // far end at the start: two upright strokes
      {EventKind::Crescendo | KindHighlight, 2, 0, 852, 852},
  };
  drawing.settings.Show_Parts = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at " << c.beat << ":" << c.tick);
    clear_sheet();
    print_marker(marker(c.kind, HairpinFirstPoint, c.beat, c.tick, c.end_x));
    expect_lines(printed<ui::DrawLine>(), wedge(c.kind, c.x0, c.end_x, 1200));
    EXPECT_DOUBLE_EQ(drawing.notation_draw.Event_X, c.x0);
  }
}

// The second marker prints nothing, even highlighted, where the screen draws the hairpin again
// from its first marker.
TEST_F(HairpinPrintingTest, SecondMarkerPrintsNothingUnlikeTheScreen) {
  for (int16_t kind : {EventKind::Crescendo, EventKind::Decrescendo}) {
    SCOPED_TRACE(kind);
    ScoreEvent& first = put(marker(kind, HairpinFirstPoint, 1, 0, 1100), 4);
    ScoreEvent& second = put(marker(kind | KindHighlight, HairpinSecondPoint, 3, 0, 1100), 4);
    link(first, second);
    clear_sheet();
    print_marker(second);
    EXPECT_EQ(printed_count(), 0u);
    picture(reg.Draw_Line).cls();
    if (kind == EventKind::Crescendo) {
      Notation_Draw_Cresc(ctx(), reg.drawn);
    } else {
      Notation_Draw_Dim(ctx(), reg.drawn);
    }
    EXPECT_EQ(drawn<ui::DrawLine>(reg.Draw_Line).size(), 2u);
  }
}

// A row past the 16-bit range prints whole.
TEST_F(HairpinPrintingTest, RowFarDownTheSheetPrintsWhole) {
  prepare_bar(4);
  load_event(marker(EventKind::Crescendo, HairpinFirstPoint, 2, 0, 1100));
  reg.Draw_Line = 30;
  Notation_Draw_Cresc_Print(print_ctx(), reg.drawn);
  expect_lines(printed<ui::DrawLine>(), wedge(EventKind::Crescendo, 852, 1100, 1200));
  EXPECT_GT(printed<ui::DrawLine>()[0].y1, 32767);
}

class VoltaPrintingTest : public PrintedBarTest {
 protected:
  VoltaPrintingTest() : PrintedBarTest(2) {}
  void print_volta(int stave, int bar, int beat, int32_t value, int16_t kind = EventKind::Volta) {
    prepare_bar(bar, stave);
    load_event(drawn_event(kind, beat, 0, 0, value));
    Notation_Draw_Volta_Print(print_ctx(), reg.drawn);
  }
};

// A bracket along the row's top from 48 before the event to the end of its bar's notes, hooks 200
// down, with the thin pen whatever pen was in force, and its label above the row.
TEST_F(VoltaPrintingTest, BracketAndLabel) {
  struct Case {
    int bar, beat;
    int32_t value;
    int16_t kind;
    double x, right;
    const char* label;  // nullptr: none
  };
  const Case cases[] = {
      {3, 1, FirstTime, EventKind::Volta, 135, 660, "E."},
      {4, 3, SecondTime, EventKind::Volta | KindHighlight, 992, 1272, "F."},
      {3, 2, 7, EventKind::Volta, 266.25, 660, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    clear_sheet();
    printer.DrawWidth = 9;
    print_volta(0, c.bar, c.beat, c.value, c.kind);
    const double top = row_top();
    expect_lines(printed<ui::DrawLine>(), {{c.x - 48, top, c.right, top, thin()},
                                           {c.x - 48, top, c.x - 48, top + 200, thin()},
                                           {c.right, top, c.right, top + 200, thin()}});
    EXPECT_EQ(printer.DrawWidth, drawing.settings.Pen_Thin);
    const std::vector<ui::DrawText> texts = printed<ui::DrawText>();
    if (c.label == nullptr) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, c.label);
      EXPECT_NEAR(texts[0].x, c.x, 1e-9);
      EXPECT_EQ(texts[0].y, top - 550);
      EXPECT_EQ(texts[0].colour, ui::kBlack);
    }
  }
}

TEST_F(VoltaPrintingTest, OnlyTheFirstStaveOfASystem) {
  print_volta(1, 3, 1, FirstTime);
  EXPECT_EQ(printed_count(), 0u);
}

}  // namespace
}  // namespace vellora::test
