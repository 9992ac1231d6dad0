// Clef, key and time signatures at a line start and where they change, by the bar records.

#include "notation/signature_drawing.h"

#include <gtest/gtest.h>

#include "notation/notation_fixture.h"

namespace vellora::test {
namespace {

class SignatureTest : public NotationTest {
 protected:
  // The clef of the first page's stave from its start.
  void clef(int16_t code) {
    app.score.stave_header(0, 0).Kind = code;
    app.score.event(0, 0, 1, 1).Value = code;
  }
};

TEST_F(SignatureTest, LineStartSignsFromTheRecords) {
  struct Case {
    const char* name;
    int16_t clef;
    int bar;
    int key_before, key;
    int32_t time_before, time;
    std::vector<Printed> printed;
  };
  const int32_t four = time_sig_word(4, 4);
  const Case cases[] = {
      {"treble, two sharps, 3/4 opening the score",
       ClefCode::Treble,
       1,
       0,
       2,
       0,
       time_sig_word(3, 4),
       {{55, 360, "T"}, {90, -60, "+"}, {102, 90, "+"}, {114, -10, " 3 "}, {114, 190, " 4 "}}},
      {"bass, three flats",
       ClefCode::Bass,
       3,
       -3,
       -3,
       four,
       four,
       {{55, 180, "B"}, {90, 175, "-"}, {102, 10, "-"}, {114, 210, "-"}}},
      {"naturals after three sharps",
       ClefCode::Treble,
       3,
       3,
       0,
       four,
       four,
       {{55, 360, "T"}, {90, -60, "#"}, {102, 90, "#"}, {114, -110, "#"}}},
      {"naturals after seven flats",
       ClefCode::Treble,
       3,
       -7,
       0,
       four,
       four,
       {{55, 360, "T"},
        {90, 125, "#"},
        {102, -40, "#"},
        {114, 160, "#"},
        {126, 30, "#"},
        {138, 230, "#"},
        {150, 60, "#"},
        {162, 280, "#"}}},
      {"seven sharps",
       ClefCode::Treble,
       3,
       7,
       7,
       four,
       four,
       {{55, 360, "T"},
        {90, -60, "+"},
        {102, 90, "+"},
        {114, -110, "+"},
        {126, 40, "+"},
        {138, 180, "+"},
        {150, -10, "+"},
        {162, 140, "+"}}},
      {"a line start repeats no time",
       ClefCode::Treble,
       3,
       0,
       0,
       time_sig_word(3, 4),
       time_sig_word(3, 4),
       {{55, 360, "T"}}},
      {"common time", ClefCode::Treble, 3, 0, 0, four, CommonTime, {{55, 360, "T"}, {100, 150, "N"}}},
      {"alla breve", ClefCode::Treble, 3, 0, 0, four, AllaBreve, {{55, 360, "T"}, {100, 150, "n"}}},
      {"6/8",
       ClefCode::Treble,
       3,
       0,
       0,
       four,
       time_sig_word(6, 8),
       {{55, 360, "T"}, {90, -10, " 6 "}, {90, 190, " 8 "}}},
      {"alto, one sharp", ClefCode::Alto, 3, 1, 1, four, four, {{55, 210, "A"}, {90, -10, "+"}}},
      // The tenor clef's signs stand on their own notes: F and G sharp low in the stave.
      {"tenor, two sharps",
       ClefCode::Tenor,
       3,
       2,
       2,
       four,
       four,
       {{55, 105, "A"}, {90, 240, "+"}, {102, 40, "+"}}},
      {"tenor, four sharps",
       ClefCode::Tenor,
       3,
       4,
       4,
       four,
       four,
       {{55, 105, "A"}, {90, 240, "+"}, {102, 40, "+"}, {114, 190, "+"}, {126, -10, "+"}}},
      {"tenor, three flats",
       ClefCode::Tenor,
       3,
       -3,
       -3,
       four,
       four,
       {{55, 105, "A"}, {90, 25, "-"}, {102, -140, "-"}, {114, 60, "-"}}},
      {"tenor, naturals after two sharps",
       ClefCode::Tenor,
       3,
       2,
       0,
       four,
       four,
       {{55, 105, "A"}, {90, 240, "#"}, {102, 40, "#"}}},
      {"tenor, naturals after two flats",
       ClefCode::Tenor,
       3,
       -2,
       0,
       four,
       four,
       {{55, 105, "A"}, {90, 75, "#"}, {102, -90, "#"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 10; ++i) picture(i).cls();
    clef(c.clef);
    bar_record(c.bar - 1, c.key_before, c.time_before);
    bar_record(c.bar, c.key, c.time);
    draw(c.bar);
    EXPECT_EQ(texts((c.bar - 1) / 2), c.printed);
  }
}

TEST_F(SignatureTest, ChangesInTheSecondBarOfALine) {
  struct Case {
    const char* name;
    int key_before, key;
    int32_t time_before, time;
    std::vector<Printed> printed;
    int key_after;  // Key_Sig afterwards
  };
  const int32_t four = time_sig_word(4, 4);
  const Case cases[] = {
      {"two flats to none", -2, 0, four, four, {{687, 125, "#"}, {699, -40, "#"}}, 0},
      {"three sharps to one flat: no naturals", 3, -1, four, four, {{687, 75, "-"}}, -1},
      {"key and time",
       0,
       1,
       four,
       time_sig_word(3, 8),
       {{687, -60, "+"}, {699, -10, " 3 "}, {699, 190, " 8 "}},
       1},
      {"nothing changes", 2, 2, four, four, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture(1).cls();
    bar_record(3, c.key_before, c.time_before);
    bar_record(4, c.key, c.time);
    reg.Key_Sig = 5;
    draw(4);
    EXPECT_EQ(texts(1), c.printed);
    EXPECT_EQ(reg.Key_Sig, c.key_after);
  }
}

TEST_F(SignatureTest, LineStartInNoKeyAfterNoKeyDrawsOnlyTheClef) {
  bar_record(3, -2);
  bar_record(4, 0);
  bar_record(5, 0);
  draw(4);
  draw(5);
  EXPECT_EQ(texts(2), (std::vector<Printed>{{55, 360, "T"}}));
}

TEST_F(SignatureTest, KeyTakesAClefChangeAtTheBarsVeryStart) {
  // A bass clef change at tick 40 of beat 0: the line starts in the treble clef, the key is in
  // the bass clef.
  put(drawn_event(EventKind::ClefChange, 0, 40, 'b', 80, 590, ClefCode::Bass, 0));
  bar_record(2, 1);
  bar_record(3, 1);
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
    reg.Draw_Value = c.clef;
    reg.Draw_Duration = 35;
    Notation_Draw_Clef(app);
    EXPECT_EQ(texts(), c.printed);
    EXPECT_EQ(draw_reg.Draw_X, 90);
    EXPECT_EQ(draw_reg.Key_Clef_Offset, c.printed.empty() ? 50 : 100);
  }
  // A key beyond seven draws seven signs; the time leaves the running x where it is.
  for (int key : {9, -12}) {
    SCOPED_TRACE(key);
    picture().cls();
    draw_reg.Draw_X = 90;
    reg.Draw_Value = key;
    reg.Draw_Duration = 12;
    Notation_Draw_Key(app);
    EXPECT_EQ(texts().size(), 7u);
    EXPECT_EQ(draw_reg.Draw_X, 90 + 7 * 12);
  }
  reg.Draw_Value = CommonTime;
  Notation_Draw_Time(app);
  EXPECT_EQ(draw_reg.Draw_X, 90 + 7 * 12);
  EXPECT_TRUE(t.dialogs.asked().empty());
}

}  // namespace
}  // namespace vellora::test
