// Clef, key and time signatures at a line start and where they change, by the bar records.

#include "notation/signature_drawing.h"

#include <gtest/gtest.h>

#include "notation/notation_fixture.h"
#include "notation/opening_clef.h"

namespace vellora::test {
namespace {

using SignatureTest = NotationTest;

TEST_F(SignatureTest, LineStartInNoKeyAfterNoKeyDrawsOnlyTheClef) {
  set_bar_record(drawing.score, 3, -2);
  set_bar_record(drawing.score, 4, 0);
  set_bar_record(drawing.score, 5, 0);
  draw(4);
  draw(5);
  EXPECT_EQ(texts(2), (std::vector<Printed>{{55, 360, "T"}}));
}

TEST_F(SignatureTest, KeyTakesAClefChangeAtTheBarsVeryStart) {
  // A bass clef change at tick 40 of beat 0: the line starts in the treble clef, the key is in
  // the bass clef.
  put(glyph_event(EventKind::ClefChange, 0, 40, 'b', 80, 590, ClefCode::Bass, 0));
  set_bar_record(drawing.score, 2, 1);
  set_bar_record(drawing.score, 3, 1);
  draw(3);
  const std::vector<Printed> printed = texts(1);
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], Printed(55, 360, "T"));
  EXPECT_EQ(printed[1], Printed(90, 40, "+"));
  EXPECT_EQ(draw_reg.Key_Clef_Offset, 100);
  EXPECT_EQ(reg.Stave_Clef[0], ClefCode::Bass);
}

TEST_F(SignatureTest, ClefAndKeyAdvanceTheRunningX) {
  reg.Draw_Line = 1;
  reg.Draw_Bar = kBar;
  struct Case {
    int32_t clef;
    std::vector<Printed> printed;
  };
  // A code that is no clef prints nothing and still makes room.
  for (const Case& c : {Case{ClefCode::Bass, {{55, 180, "B"}}}, Case{7, {}}, Case{-1, {}}}) {
    SCOPED_TRACE(c.clef);
    picture().cls();
    draw_reg.Draw_X = 55;
    draw_reg.Key_Clef_Offset = 50;
    reg.drawn.Value = c.clef;
    reg.drawn.Duration = 35;
    Notation_Draw_Clef(drawing.notation_context());
    EXPECT_EQ(texts(), c.printed);
    EXPECT_EQ(draw_reg.Draw_X, 90);
    EXPECT_EQ(draw_reg.Key_Clef_Offset, c.printed.empty() ? 50 : 100);
  }
  // A key beyond seven draws seven signs; the time leaves the running x where it is.
  for (int key : {9, -12}) {
    SCOPED_TRACE(key);
    picture().cls();
    draw_reg.Draw_X = 90;
    reg.drawn.Value = key;
    reg.drawn.Duration = 12;
    Notation_Draw_Key(drawing.notation_context());
    EXPECT_EQ(texts().size(), 7u);
    EXPECT_EQ(draw_reg.Draw_X, 90 + 7 * 12);
  }
  reg.drawn.Value = CommonTime;
  Notation_Draw_Time(drawing.notation_context());
  EXPECT_EQ(draw_reg.Draw_X, 90 + 7 * 12);
  EXPECT_TRUE(drawing.dialogs.asked().empty());
}

}  // namespace
}  // namespace vellora::test
