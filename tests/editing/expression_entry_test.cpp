// An expression entered through the edit model alone: the time of a text on the note grid, the
// height of words and signs, the slashed turn, and what is refused.

#include "editing/expression_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editing/editing_model_fixture.h"
#include "score/entry_tool.h"

namespace vellora {
namespace {

// The bar last measured from x 100, a 4/4 beat 200 wide; the grid a quaver (half a beat). The
// cursor at beat 3 tick 16 of bar 3, stave 0; the palette an upper-part crotchet note; text entry
// 0 in use.
class EnteringExpression : public test::EditingModelTest {
 protected:
  EnteringExpression() {
    LayoutRegisters& layout = model.layout;
    layout.Bar_Left = 100;
    layout.Bar_Left_Room = 0;
    layout.Bar_Width = 800;
    layout.Beat_Width = 200;
    layout.Time_Sig_Num = 4;
    layout.Time_Sig_Den = 4;
    model.tool.Quantise = DurationCode::Quav;
    model.tool = entered_with(model.tool, kPalette);
    score.Text_Strings(0) = "p";
  }
  ExpressionEntry enter(const std::string& text, float x, float y, bool slashed = false) {
    pointer = EntryPoint{.x = x, .y = y, .button = 1};
    return insert_expression(model.edit_context(), text, slashed, EventPlace{0, 2, kBar, 3, 16}, pointer);
  }
  static constexpr EntryTool kPalette{EventKind::Note, DurationCode::Crot, 1};
  EntryPoint pointer;
};

struct ExpressionCase {
  const char* text;
  float x, y;
  int16_t beat;
  int32_t tick;
  float pointer_x;  // where the pointer is afterwards
  int32_t staff_y;
};

class ExpressionCases : public EnteringExpression, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionCases, StandsOnTheGridOrAtTheCursorAndAtItsHeight) {
  const ExpressionCase c = GetParam();
  SCOPED_TRACE(c.text);
  EXPECT_EQ(enter(c.text, c.x, c.y), ExpressionEntry::Entered);
  ASSERT_EQ(score.count(0, 0, kBar), 1);
  const ScoreEvent& e = at(1);
  EXPECT_EQ(e.kind_code(), EventKind::Expression);
  EXPECT_EQ(e.GlyphChar, 1) << "the lowest free text entry";
  EXPECT_EQ(score.Text_Strings(1), c.text);
  EXPECT_EQ(std::make_tuple(e.Beat, e.Ticks), std::make_tuple(c.beat, c.tick));
  EXPECT_EQ(e.StaffY, c.staff_y);
  EXPECT_EQ(e.Flags, 1) << "the palette's part, no other flag";
  EXPECT_EQ(std::make_tuple(reg.Cursor_Beat, reg.Cursor_Tick), std::make_tuple(c.beat, c.tick));
  // The pointer stands on the grid point taken, at the height it had.
  EXPECT_EQ(pointer, (EntryPoint{.x = c.pointer_x, .y = c.y, .button = 1}));
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionCases,
    ::testing::Values(
        // One and a half beats in, and a little further: the grid point of beat 2.5.
        ExpressionCase{"//", 400, 300, 2, 32, 400, 300}, ExpressionCase{"//", 430, 300, 2, 32, 400, 300},
        ExpressionCase{">", 460, 300, 3, 0, 500, 300},
        // Left of the bar: its first beat.
        ExpressionCase{"<>", 40, 300, 1, 0, 0, 300},
        // Words keep the cursor's time; over the stave they stand where the pointer is, across it
        // below the bottom line (900), written from 100 above their height and 50 clear of it.
        ExpressionCase{"mf", 430, 300, 3, 16, 430, 300}, ExpressionCase{"mf", 430, 700, 3, 16, 430, 1050},
        // A sign of the music font stands where the pointer is, also across the stave.
        ExpressionCase{"|p", 430, 700, 3, 16, 430, 700}));

TEST_F(EnteringExpression, ASlashedTurnCarriesThePlainFontFlag) {
  for (const bool slashed : {false, true}) {
    score.count(0, 0, kBar) = 0;
    reg.Cur_Flags = EventFlags::PlainFont;
    ASSERT_EQ(enter("|+,#", 430, 300, slashed), ExpressionEntry::Entered);
    EXPECT_EQ(at(1).Flags & EventFlags::PlainFont, slashed ? EventFlags::PlainFont : 0) << slashed;
  }
}

TEST_F(EnteringExpression, AnEmptyTextOrAFullTextTableEntersNothing) {
  reg.Cur_Flags = EventFlags::PlainFont;
  EXPECT_EQ(enter("", 430, 300, true), ExpressionEntry::Empty);
  EXPECT_EQ(reg.Cur_Flags, 0);
  for (int i = 0; i < kTextStringCount; ++i) score.Text_Strings(i) = "x";
  EXPECT_EQ(enter("ff", 430, 300), ExpressionEntry::TableFull);
  EXPECT_EQ(score.count(0, 0, kBar), 0);
  EXPECT_EQ(pointer, (EntryPoint{.x = 430, .y = 300, .button = 1}));
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_TRUE(model.calls.empty());
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
}

}  // namespace
}  // namespace vellora
