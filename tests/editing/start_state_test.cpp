// The editing state the program starts with and the bar records of its empty score, on the score
// model alone.

#include "editing/start_state.h"

#include <gtest/gtest.h>

#include "editing/rhythm_tool_state.h"
#include "support/failure_number.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

// The registers and settings are first moved off the values expected at the end, such as
// Tuplet_Span at 128 against 64, so a field that the call forgot to set would show here.
TEST(StartEditingState, PutsBackWhatAScoreInHandHadChanged) {
  TestModel m;
  RhythmToolState rhythm;
  make_empty_score(m.score, 2, 20, 3);
  add_event(m.score, 2, 1, 4, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60});
  m.score.Max_Events_Per_Bar = 48;
  m.reg.Current_Page = 2;
  m.reg.Current_Bar = 7;
  m.reg.pending.Flags = 5;
  m.reg.Batch_Link_Mode = true;
  m.reg.Pic_Scale_Height = 900;
  m.settings.Pic_Height = 60;
  m.settings.Pic_Width = 700;
  m.settings.Shortest_Note = 32;
  m.settings.Playback_Gap = 3;
  // Auto_Beam is the counter-example: it is changed like the others but must survive the call.
  m.settings.Auto_Beam = true;
  rhythm.Tuplet_Span = 128;

  set_start_editing_state(m.score, m.reg, m.settings, rhythm);
  EXPECT_EQ(m.score.Last_Page, 0);
  EXPECT_EQ(m.score.Last_Event_Id, 0);
  EXPECT_EQ(m.score.Max_Events_Per_Bar, kNewScoreEventsPerBar);
  EXPECT_EQ(m.reg.Current_Page, 0);
  EXPECT_EQ(m.reg.Current_Bar, 1);
  EXPECT_EQ(m.reg.pending.Flags, 0);
  EXPECT_FALSE(m.reg.Batch_Link_Mode);
  EXPECT_EQ(m.reg.Pic_Scale_Height, 1400);
  EXPECT_EQ(m.settings.Pic_Height, 110);
  EXPECT_EQ(m.settings.Pic_Width, 1100);
  EXPECT_EQ(m.settings.Shortest_Note, 16);
  EXPECT_EQ(m.settings.Playback_Gap, 20);
  EXPECT_TRUE(m.settings.Auto_Beam) << "a setting of the preferences stays for them";
  EXPECT_EQ(rhythm.Tuplet_Span, 64);
}

TEST(StartBarRecords, EveryBarOfTheScoreGetsTheTimeTempoAndKey) {
  struct Case {
    int num, den;
    int32_t tempo;
    int16_t key;
  };
  for (const Case c : {Case{3, 8, 96, -3}, Case{4, 4, 120, 0}, Case{12, 16, 40, 7}}) {
    SCOPED_TRACE(c.num);
    TestModel m;
    // The 20 passed here counts the bars of both staves on a page, so each page has 20 / 2 = 10
    // bars, and pages 0 and 1 make 20.
    make_empty_score(m.score, 2, 20, 1);  // 20 bars
    m.score.Bar_Table.redim({24});        // records beyond the score stay as they are
    // Record 22 lies past bar 20 but inside the table, so its ones reveal a fill that runs to the
    // table's end instead of the score's.
    m.score.Bar_Table(22) = BarInfo{1, 1, 1, 1};
    m.layout.Time_Sig_Num = static_cast<int16_t>(c.num);
    m.layout.Time_Sig_Den = static_cast<int16_t>(c.den);
    m.settings.Score_Tempo = c.tempo;
    m.reg.Key_Sig = c.key;
    // The fill also puts the pending entry time back to beat 1, tick 0, so it starts elsewhere.
    m.reg.pending.Beat = 3;
    m.reg.pending.Ticks = 17;
    fill_start_bar_records(m.score, m.reg, m.layout, m.settings);
    // Bars count from 1, and record 0 must keep its default contents.
    EXPECT_EQ(m.score.Bar_Table(0), BarInfo{});
    for (int bar = 1; bar <= 20; ++bar)
      EXPECT_EQ(m.score.Bar_Table(bar),
                (BarInfo{time_sig_word(c.num, c.den), static_cast<int16_t>(c.tempo), 0, c.key}))
          << bar;
    EXPECT_EQ(m.score.Bar_Table(22), (BarInfo{1, 1, 1, 1}));
    EXPECT_EQ(m.reg.pending.Beat, 1);
    EXPECT_EQ(m.reg.pending.Ticks, 0);
  }
}

TEST(StartBarRecords, ATableShorterThanTheScoreFailsAtItsEnd) {
  TestModel m;
  make_empty_score(m.score, 1, 10, 1);  // 20 bars
  // The score needs records 1 to 20 but the table ends at 12, so the fill fails at bar 13 and what
  // it wrote before is not undone.
  m.score.Bar_Table.redim({12});
  m.settings.Score_Tempo = 90;
  EXPECT_EQ(failure_number([&] { fill_start_bar_records(m.score, m.reg, m.layout, m.settings); }), 9);
  EXPECT_EQ(m.score.Bar_Table(12).Tempo, 90) << "the records it has are filled";
}

}  // namespace
}  // namespace vellora::test
