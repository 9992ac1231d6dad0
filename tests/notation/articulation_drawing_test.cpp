// The articulation marks beside a head: which, where for each stem direction, in what face and
// order, and the picture's font and colour afterwards.

#include "notation/articulation_drawing.h"

#include <gtest/gtest.h>

#include "notation/notation_fixture.h"

namespace vellora::test {
namespace {

// Draws marks for one fixed head at x 300, y 650, so the expected positions can be read as
// distances from it. The picture is cleared before each call, which keeps the operations of one
// case out of the next.
class ArticulationTest : public NotationTest {
 protected:
  ArticulationTest() { reg.Draw_Line = 1; }
  void marks(int32_t flags, bool stem_down, ui::Colour colour = ui::kBlack) {
    picture().cls();
    draw_articulation_marks(drawing.notation_context(), flags, 300, 650, stem_down, colour);
  }
};

// Seven flags give eight printed texts, because MezzoStaccato prints a dot and a dash.
constexpr int32_t kAllMarks = EventFlags::Staccato | EventFlags::Staccatissimo | EventFlags::MezzoStaccato |
                              EventFlags::Martellato | EventFlags::Tenuto | EventFlags::Accent |
                              EventFlags::Swell;

TEST_F(ArticulationTest, EveryMarkInItsOrderAndPlace) {
  const ui::FontSpec music{"Vellora", kMusicSize};
  const ui::FontSpec plain{"Arial", 15};  // Int(110 / 7)
  struct Case {
    bool stem_down;
    std::vector<ui::DrawText> printed;
  };
  const ui::Colour c = ui::kBlack;
  // The lists are compared in order, so a changed drawing order fails too. Against the head, "^"
  // stands at 650 + 100 = 750 with the stem up and 650 - 300 = 350 with it down; only the first
  // dot uses the music font.
  const Case cases[] = {
      {false,
       {{300, 80, ".", music, c},
        {296, 750, "^", plain, c},
        {296, 570, ".", plain, c},
        {296, 660, "-", plain, c},
        {296, 700, "v", plain, c},
        {296, 650, "-", plain, c},
        {296, 700, ">", plain, c},
        {288, 700, "<>", plain, c}}},
      {true,
       {{300, -120, ".", music, c},
        {296, 350, "^", plain, c},
        {296, 300, ".", plain, c},
        {296, 300, "-", plain, c},
        {296, 300, "v", plain, c},
        {296, 350, "-", plain, c},
        {296, 350, ">", plain, c},
        {288, 350, "<>", plain, c}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stem_down);
    marks(kAllMarks, k.stem_down);
    EXPECT_EQ(text_ops(), k.printed);
  }
}

TEST_F(ArticulationTest, EachFlagAloneGivesItsOwnMark) {
  struct Case {
    int32_t flag;
    std::vector<Printed> up;
  };
  // The last two rows hold flags that are no articulation and must print nothing.
  const Case cases[] = {
      {EventFlags::Staccato, {{300, 80, "."}}},
      {EventFlags::Staccatissimo, {{296, 750, "^"}}},
      {EventFlags::MezzoStaccato, {{296, 570, "."}, {296, 660, "-"}}},
      {EventFlags::Martellato, {{296, 700, "v"}}},
      {EventFlags::Tenuto, {{296, 650, "-"}}},
      {EventFlags::Accent, {{296, 700, ">"}}},
      {EventFlags::Swell, {{288, 700, "<>"}}},
      {EventFlags::Grace, {}},
      {EventFlags::Beamed | EventFlags::TupletMember | 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    marks(c.flag, false);
    EXPECT_EQ(texts(), c.up);
  }
}

TEST_F(ArticulationTest, FontAndColourArePutBackWhateverTheyWere) {
  ui::Graphics& g = picture().graphics();
  // Grace alone prints no mark, so the font and colour must also survive a call that draws
  // nothing.
  for (int32_t flags : {EventFlags::Grace, EventFlags::Grace | 1, kAllMarks}) {
    SCOPED_TRACE(flags);
    g.Font = ui::FontSpec{"Vellora", 28};
    g.ForeColor = ui::palette_colour(4);
    // The mark colour differs from the picture's own, so the checks below can tell a colour put
    // back from one left behind.
    marks(flags, true, ui::palette_colour(13));
    EXPECT_EQ(g.Font, (ui::FontSpec{"Vellora", 28}));
    EXPECT_EQ(g.ForeColor, ui::palette_colour(4));
    for (const ui::DrawText& text : text_ops()) EXPECT_EQ(text.colour, ui::palette_colour(13));
  }
}

}  // namespace
}  // namespace vellora::test
