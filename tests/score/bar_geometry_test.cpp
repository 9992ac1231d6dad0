/*
 * Checks how a bar's horizontal space is worked out, from the bar records down to the x of one
 * event. The chain runs in one direction through shared layout registers: the bar records give the
 * left edge, the room taken by signs and the width that remains; width and time signature give the
 * beat width; beat width gives note lengths and event positions. Because each stage reads what an
 * earlier one left in the registers, the tests either run the stage before or set its registers by
 * hand. Expected failures come in two forms, a message recorded by the dialogs or a thrown Failure
 * carrying a number.
 */
#include "score/bar_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/failure.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

struct BarTime {
  int num, den;
};

// GoogleTest builds a new fixture for each test, so registers and score never carry over between
// tests. They do carry over between the cases of one test, which is why the loops rebuild or reset
// what a case changes.
class BarGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_empty_score(t.score, 1, 20, 1);  // 20 bars a page, bar records 0..40, all 4/4 in C
  }
  // Sets the time signature straight in the registers, bypassing the bar records, so a test can
  // use signatures without building a score for them.
  void time(BarTime sig) {
    layout.Time_Sig_Num = static_cast<int16_t>(sig.num);
    layout.Time_Sig_Den = static_cast<int16_t>(sig.den);
  }
  double length(float code) { return length_of(t.context(), code); }
  std::vector<std::string> messages() const { return t.dialogs.messages(); }

  test::TestModel t;
  // These two refer into t and so must stay declared after it, since members are initialised in
  // order of declaration.
  LayoutRegisters& layout = t.layout;
  ScoreTables& score = t.score;
};

// The room is a sum of parts. An odd bar starts a line and pays 35 for the clef, a changed time
// word costs 35, and each sharp, flat or natural costs 12. An odd bar shows its whole key, an even
// bar just a change of key. Three flats and a new time on an odd bar give 35 + 35 + 36 = 106;
// going from 4 sharps to C on an even bar takes four naturals, 48. Naturals appear only when the
// new key is C.
TEST_F(BarGeometry, NoteAreaAndLeftRoomFollowTheBarRecords) {
  struct Case {
    const char* what;
    int page, bar;
    BarInfo before, here;  // records a - 1 and a
    int left, room;
  };
  const int32_t four_four = time_sig_word(4, 4);
  const int32_t three_four = time_sig_word(3, 4);
  const Case cases[] = {
      {"odd bar in C, time unchanged", 0, 3, {four_four}, {four_four}, 100, 35},
      {"odd bar in 3 flats with a new time", 0, 5, {four_four, 0, 0, -3}, {three_four, 0, 0, -3}, 100, 106},
      {"even bar from 4 sharps to C", 0, 4, {four_four, 0, 0, 4}, {four_four, 0, 0, 0}, 712, 48},
      {"even bar unchanged", 0, 6, {four_four}, {four_four}, 712, 0},
      {"odd bar from 2 flats to C: clef and naturals", 0, 7, {four_four, 0, 0, -2}, {four_four}, 100, 59},
      {"even bar from C to 3 sharps", 0, 8, {four_four}, {four_four, 0, 0, 3}, 712, 36},
      {"even bar from 2 sharps to 3 flats: no naturals",
       0,
       10,
       {four_four, 0, 0, 2},
       {four_four, 0, 0, -3},
       712,
       36},
      {"common time after written 4/4 is a new sign", 0, 12, {four_four}, {CommonTime}, 712, 35},
      {"alla breve after written 2/2 is a new sign", 0, 14, {time_sig_word(2, 2)}, {AllaBreve}, 712, 35},
      {"bar 2 of page 1 is record 22", 1, 2, {four_four}, {three_four}, 712, 35},
      {"first bar against record 0", 0, 1, {three_four}, {four_four}, 100, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts again from plain 4/4 in C, so that records written by the case before cannot count as
    // a change here.
    test::make_empty_score(t.score, 1, 20, 1);
    const int a = score.absolute_bar(c.page, c.bar);
    score.Bar_Table(a - 1) = c.before;
    score.Bar_Table(a) = c.here;
    // The bar number is relative to the page, so the page register has to be set before the call:
    // bar 2 of page 1 must find record 22, not record 2.
    t.reg.Current_Page = static_cast<int16_t>(c.page);
    Notation_Get_BarOs(t.context(), 0, static_cast<int16_t>(c.bar));
    EXPECT_EQ(layout.Bar_Left, c.left);
    // The bar is 560 units wide from edge to edge whatever its signs; the room is taken out of the
    // width left for notes, not added to the bar.
    EXPECT_EQ(layout.Bar_Right, c.left + 560);
    EXPECT_EQ(layout.Bar_Left_Room, c.room);
    EXPECT_EQ(layout.Bar_Width, 560 - c.room);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(BarGeometry, ShortBarTables) {
  // Beyond the table the last record gives the key of the line start and nothing is compared.
  score.Bar_Table.redim_preserve({10});
  // Key and time both differ from record 9. Bar 13 is odd, so it shows the five sharps of this
  // last record, 5 * 12 = 60, after the clef's 35, but the new 3/4 adds nothing. Bar 14 is even
  // and gets no room at all.
  score.Bar_Table(10) = BarInfo{time_sig_word(3, 4), 0, 0, 5};
  Notation_Get_BarOs(t.context(), 0, 13);
  EXPECT_EQ(layout.Bar_Left_Room, 35 + 60);
  Notation_Get_BarOs(t.context(), 0, 14);
  EXPECT_EQ(layout.Bar_Left_Room, 0);
  // A table of records 0 and 1 holds no bar to compare with.
  score.Bar_Table.redim_preserve({1});
  // Makes record 0 differ from the 4/4 of record 1. Were the two compared, the room would be 70
  // instead of the clef's 35.
  score.Bar_Table(0).TimeSig = time_sig_word(6, 8);
  Notation_Get_BarOs(t.context(), 0, 1);
  EXPECT_EQ(layout.Bar_Left_Room, 35);
  EXPECT_TRUE(messages().empty());
}

// A key beyond seven sharps or flats, whether shown or cancelled, gives one message and a room of
// 0, even on an odd bar where the clef alone would take 35. The width is still set, to the full
// 560, so later stages do not work with the width of another bar.
TEST_F(BarGeometry, BadBarRecordsAreReportedAndTheOtherStepsStillRun) {
  struct Case {
    const char* what;
    int bar;
    int key_before, key_here;
    bool empty_table;
    int room, failure;
  };
  const Case cases[] = {
      {"key of 9 at a line start", 3, 0, 9, false, 0, 5},
      {"change to a key of -8 on an even bar", 4, 0, -8, false, 0, 5},
      {"naturals for a key of 12 cancelled", 4, 12, 0, false, 0, 5},
      {"no bar records at all", 3, 0, 0, true, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::make_empty_score(t.score, 1, 20, 1);
    t.dialogs.forget();
    score.Bar_Table(c.bar - 1).Key = static_cast<int16_t>(c.key_before);
    score.Bar_Table(c.bar).Key = static_cast<int16_t>(c.key_here);
    // An upper bound of -1 leaves no records. This has to follow the two key assignments, which
    // need the records to exist.
    if (c.empty_table) score.Bar_Table.redim({-1});
    Notation_Get_BarOs(t.context(), 0, static_cast<int16_t>(c.bar));
    EXPECT_EQ(layout.Bar_Left_Room, c.room);
    EXPECT_EQ(layout.Bar_Width, 560 - c.room);
    EXPECT_EQ(messages(), std::vector<std::string>{error_box_text("Notation_Get_BarOs", c.failure)});
  }
}

// The beat is not always the note of the denominator. Halves count two beats each, so 3/2 has 6;
// quavers and semiquavers go three to a beat, demisemiquavers six. The count may be a fraction:
// 5/8 has 5/3 beats, each 525 / (5/3) = 315 wide.
TEST_F(BarGeometry, BeatsAndBeatWidthByTimeSignature) {
  struct Case {
    BarTime sig;
    double beats, width;  // width of a beat in a 525-unit bar
  };
  // Any other note value than a half, quaver, semiquaver or demisemiquaver counts one of its notes
  // to the beat: 3/1, 4/3, 5/6, 5/7, 12/64.
  const Case cases[] = {
      {{4, 4}, 4, 131.25}, {{3, 4}, 3, 175},     {{2, 4}, 2, 262.5}, {{2, 2}, 4, 131.25},
      {{3, 2}, 6, 87.5},   {{6, 8}, 2, 262.5},   {{3, 8}, 1, 525},   {{5, 8}, 5.0 / 3, 315},
      {{9, 16}, 3, 175},   {{12, 32}, 2, 262.5}, {{3, 1}, 3, 175},   {{12, 8}, 4, 131.25},
      {{4, 3}, 4, 131.25}, {{5, 6}, 5, 105},     {{5, 7}, 5, 105},   {{12, 64}, 12, 43.75},
  };
  // 525 is the 560 of a whole bar less the 35 of a clef.
  layout.Bar_Width = 525;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig.num) + "/" + std::to_string(c.sig.den));
    time(c.sig);
    EXPECT_DOUBLE_EQ(Notation_Beats_Per_Bar(layout), c.beats);
    EXPECT_DOUBLE_EQ(Notation_Beat_Width(layout, c.sig.num, c.sig.den), c.width);
    EXPECT_DOUBLE_EQ(layout.Beat_Width, c.width);
  }
}

TEST_F(BarGeometry, TimeSignaturesBeatsCannotBeCountedInFail) {
  struct Case {
    BarTime sig;
    int failure;
  };
  const Case cases[] = {{{0, 4}, 11}, {{0, 8}, 11}, {{-3, 4}, 5}, {{4, 0}, 5}, {{4, -4}, 5}};
  layout.Bar_Width = 525;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig.num) + "/" + std::to_string(c.sig.den));
    // A marker value no case would produce, to show that a failed call leaves the earlier beat
    // width in place.
    layout.Beat_Width = 77;
    time(c.sig);
    try {
      Notation_Beat_Width(layout, c.sig.num, c.sig.den);
      ADD_FAILURE() << "beat width measured";
    } catch (const Failure& f) {
      // A numerator of 0 fails with a different number from a negative numerator or a denominator
      // of 0 or less.
      EXPECT_EQ(f.number(), c.failure);
    }
    EXPECT_EQ(layout.Beat_Width, 77) << "kept";
    try {
      Notation_Beats_Per_Bar(layout);
      ADD_FAILURE() << "beats counted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.failure);
    }
  }
}

// A time word measures bars exactly when its beats can be counted: the named times and 0 (4/4)
// do, and so does every time of a numerator and a note value, whatever the note (four thirds,
// twelve sixty-fourths); a word of no beats or of no note value does not, whatever byte holds the
// fault.
TEST(TimeWord, MeasuresBarsWhereItsBeatsCanBeCounted) {
  struct Case {
    int32_t word;
    bool measures;
  };
  const Case cases[] = {
      {0, true},
      {CommonTime, true},
      {AllaBreve, true},
      {time_sig_word(7, 8), true},
      {time_sig_word(255, 32), true},
      {28, false},  // 28 beats of no note value
      {255, false},
      {time_sig_word(0, 4), false},
      {time_sig_word(0, 127), false},
      {time_sig_word(4, 3), true},
      {time_sig_word(5, 7), true},
      {time_sig_word(12, 64), true},
      {time_sig_word(255, 127), true},
      {-1028, true},  // below every word: read as 4/4
  };
  for (const Case& c : cases) EXPECT_EQ(time_word_measures_bars(c.word), c.measures) << c.word;
  // Every word a score file may hold.
  for (int32_t word = 0; word <= 0x7FFF; ++word) {
    const bool named = word <= AllaBreve;
    // The low byte holds the beats and the high byte the note value, so 7/8 is 8 * 256 + 7 = 2055.
    // Above the named words, both bytes must be nonzero. The sweep ends at 0x7FFF, which is
    // 255/127.
    EXPECT_EQ(time_word_measures_bars(word), named || ((word & 255) != 0 && word >= 256)) << word;
  }
}

// A note measures half of its share of the beat. In 4/4 the beat is 131.25 and the crotchet
// 65.625; in 6/8 the beat of 262.5 is a dotted crotchet, which measures 131.25.
TEST_F(BarGeometry, LengthsOfTheCommonValues) {
  struct Case {
    BarTime sig;
    double crotchet, quaver, dotted_crotchet, minim;
  };
  const Case cases[] = {
      {{4, 4}, 65.625, 32.8125, 98.4375, 131.25},
      {{3, 4}, 87.5, 43.75, 131.25, 175},
      {{2, 2}, 65.625, 32.8125, 98.4375, 131.25},
      {{6, 8}, 87.5, 43.75, 131.25, 175},
      {{5, 8}, 105, 52.5, 157.5, 210},
      {{9, 16}, 350.0 / 3, 175.0 / 3, 175, 700.0 / 3},
      {{12, 32}, 175, 87.5, 262.5, 350},
      // Any other note value: the crotchet of 4/3 is three quarters of its beat, a third of a
      // semibreve; twelve sixty-fourths are as long as a dotted quaver.
      {{4, 3}, 49.21875, 24.609375, 73.828125, 98.4375},
      {{12, 64}, 350, 175, 525, 700},
  };
  layout.Bar_Width = 525;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sig.num) + "/" + std::to_string(c.sig.den));
    time(c.sig);
    EXPECT_DOUBLE_EQ(length(DurationCode::Crot), c.crotchet);
    EXPECT_DOUBLE_EQ(length(DurationCode::Quav), c.quaver);
    EXPECT_DOUBLE_EQ(length(DurationCode::Crot + 1), c.dotted_crotchet);
    EXPECT_DOUBLE_EQ(length(DurationCode::Minim), c.minim);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(BarGeometry, AFullBarOfTheBeatUnitMeasuresHalfTheBarWidth) {
  struct Case {
    BarTime sig;
    float unit;  // the note of the denominator
  };
  const Case cases[] = {{{4, 4}, 10}, {{3, 4}, 10},  {{2, 2}, 12}, {{3, 2}, 12},  {{6, 8}, 8},
                        {{5, 8}, 8},  {{7, 8}, 8},   {{9, 16}, 6}, {{12, 32}, 4}, {{3, 1}, 14},
                        {{1, 32}, 4}, {{15, 16}, 6}, {{12, 64}, 2}};
  // The widths left beside a clef alone, beside no signs, and beside a clef, a new time and three
  // accidentals (560 - 106 = 454).
  for (const int width : {525, 560, 454}) {
    layout.Bar_Width = static_cast<int16_t>(width);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.sig.num) + "/" + std::to_string(c.sig.den) + " in " +
                   std::to_string(width));
      time(c.sig);
      double sum = 0;
      for (int i = 0; i < c.sig.num; ++i) sum += length(c.unit);
      // In 7/8 at 525 each quaver is 37.5 and seven make 262.5. The tolerance absorbs the rounding
      // of repeated addition.
      EXPECT_NEAR(sum, width / 2.0, 1e-9);
    }
  }
}

// Plain values have even codes, and a step of 2 doubles the length. One, two or three dots add 1,
// 1.5 or 1.75 to the code, so 11.75 is a triple-dotted crotchet, 1.875 times code 10.
TEST_F(BarGeometry, DotsAddAHalfAQuarterAndAnEighth) {
  struct Case {
    float code;
    float plain;
    double factor;
  };
  const Case cases[] = {
      {3, 2, 1.5},        {3.5, 2, 1.75},   {3.75, 2, 1.875},   {7, 6, 1.5},   {9.5, 8, 1.75},
      {11, 10, 1.5},      {11.5, 10, 1.75}, {11.75, 10, 1.875}, {13, 12, 1.5}, {13.5, 12, 1.75},
      {13.75, 12, 1.875}, {14, 12, 2},      {12, 10, 2},        {10, 8, 2},    {4, 2, 2},
  };
  time({3, 4});
  layout.Bar_Width = 454;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_DOUBLE_EQ(length(c.code), length(c.plain) * c.factor);
  }
  // The crotchet of 3/4 is a third of the measured bar; the value codes of no length are fixed.
  EXPECT_DOUBLE_EQ(length(10), 454 / 6.0);
  for (const int width : {525, 100}) {
    layout.Bar_Width = static_cast<int16_t>(width);
    EXPECT_EQ(length(0), 0);
    EXPECT_EQ(length(0.5), 1);
    EXPECT_EQ(length(1), 2);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(BarGeometry, UnknownCodesAndBadTimeSignaturesMeasureNothingAndAreReported) {
  struct Case {
    float code;
    BarTime sig;
  };
  const Case cases[] = {{15, {4, 4}},    {15.5, {4, 4}}, {2.5, {4, 4}}, {-2, {4, 4}}, {16, {4, 4}},
                        {13.25, {4, 4}}, {1.5, {4, 4}},  {10, {-2, 4}}, {10, {4, -8}}};
  layout.Bar_Width = 525;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " in " + std::to_string(c.sig.num) + "/" +
                 std::to_string(c.sig.den));
    t.dialogs.forget();
    time({4, 4});
    // Leaves a real length behind first, so that a failing call which merely returned the old
    // result would be caught below.
    ASSERT_EQ(length(DurationCode::Minim), 131.25);
    time(c.sig);
    EXPECT_EQ(length(c.code), 0) << "never the length measured before";
    EXPECT_EQ(messages(), std::vector<std::string>{error_box_text("Notation_Get_Length", 5)});
  }
}

// Unlike the beat count, which fails on a zero, a length replaces it by 4 and writes the 4 back to
// the registers. Negative values are still reported.
TEST_F(BarGeometry, LengthTakesAMissingNumeratorOrDenominatorAsFour) {
  layout.Bar_Width = 525;
  time({0, 8});
  EXPECT_DOUBLE_EQ(length(DurationCode::Quav), 65.625);  // as a quaver of 4/8
  EXPECT_EQ(layout.Time_Sig_Num, 4);
  EXPECT_EQ(layout.Time_Sig_Den, 8);
  // Both numbers are set again because the call before has changed the numerator to 4.
  time({3, 0});
  EXPECT_DOUBLE_EQ(length(DurationCode::Crot), 87.5);  // as a crotchet of 3/4
  EXPECT_EQ(layout.Time_Sig_Den, 4);
  EXPECT_EQ(layout.Length_Code_In, DurationCode::Crot);
  EXPECT_TRUE(messages().empty());
}

TEST_F(BarGeometry, TimeSignatureOfABarFromItsRecord) {
  score.Bar_Table(3).TimeSig = time_sig_word(6, 8);
  score.Bar_Table(23).TimeSig = AllaBreve;
  score.Bar_Table(40).TimeSig = time_sig_word(7, 8);
  score.Bar_Table(24).TimeSig = 0;
  struct Case {
    int page, bar;
    BarTime expected;
  };
  // Page 1 starts at record 20; a bar beyond the table takes the last record.
  const Case cases[] = {{0, 3, {6, 8}},  {1, 3, {2, 2}},  {1, 4, {4, 4}}, {0, 4, {4, 4}},
                        {1, 20, {7, 8}}, {1, 25, {7, 8}}, {3, 1, {7, 8}}};
  for (const Case& c : cases) {
    // New registers for each case, so a signature loaded earlier cannot pass for this one.
    LayoutRegisters loaded;
    load_bar_time_signature(loaded, score, c.page, c.bar);
    EXPECT_EQ(loaded.Time_Sig_Num, c.expected.num) << c.page << ":" << c.bar;
    EXPECT_EQ(loaded.Time_Sig_Den, c.expected.den) << c.page << ":" << c.bar;
  }
  score.Bar_Table.redim({-1});
  LayoutRegisters loaded;
  // Without records there is no last one to fall back on, and the failure reaches the caller
  // instead of becoming a message as in Notation_Get_BarOs.
  EXPECT_THROW(load_bar_time_signature(loaded, score, 0, 1), Failure);
}

// Beats count from 1 and hold 64 ticks. Beat 2, tick 32 lies one and a half beats into the note
// area: 712 + 35 + 1.5 * 140 = 957.
TEST_F(BarGeometry, XOfAnEventInTheBarInHand) {
  layout.Bar_Left = 712;
  layout.Bar_Left_Room = 35;
  layout.Beat_Width = 140;
  struct Case {
    double beat, tick, x;
  };
  // Beat 0 lies one beat before the note area.
  for (const Case c : {Case{1, 0, 747}, Case{2, 32, 957}, Case{4, 63, 1304.8125}, Case{0, 32, 677}})
    EXPECT_DOUBLE_EQ(event_x(layout, c.beat, c.tick), c.x) << c.beat << ":" << c.tick;
}

}  // namespace
}  // namespace vellora
