// The Stave tab's settings applied to the score: a new empty score, the stave openings and the
// working time, the tempo, and what the finishing step asks of the windows. Built on the score
// model and the edit ports alone.

#include "editing/stave_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure_scope.h"
#include "score/score_document.h"
#include "support/test_edit_model.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

class StaveSettingsTest : public ::testing::Test {
 protected:
  // Two pages of two staves, ten bars a page; the stave table asks for a bass clef, two flats and
  // 3/4 on the second stave.
  StaveSettingsTest() {
    make_empty_score(m.score, 2, 20, 1);
    m.settings.Score_Tempo = 100;
    table(1, ClefCode::Bass, -2, time_sig_word(3, 4));
  }
  void table(int stave, int16_t clef, int16_t key, int32_t time) {
    stave_table(stave, StaveColumn::Clef) = clef;
    stave_table(stave, StaveColumn::Key) = key;
    stave_table(stave, StaveColumn::TimeSig) = static_cast<int16_t>(time);
  }
  StaveSettings same_staves() const { return StaveSettings{.staves = 2, .bars_per_page = 20, .tempo = 100}; }
  AppliedStaveSettings apply(const StaveSettings& settings) {
    return apply_stave_settings(m.edit_context(), stave_table, settings, scope);
  }

  TestEditModel m;
  StaveTable stave_table = make_stave_table();
  ScoreDocument doc{.File_Path = "/music/score.vel"};
  FailureScope scope{"test"};
};

struct NewScoreSize {
  int16_t staves;
  double typed_bars;
  int16_t max_bars;
};

class NewScoreSizes : public StaveSettingsTest, public ::testing::WithParamInterface<NewScoreSize> {};

TEST_P(NewScoreSizes, GiveWholeTwoBarSystemsToEveryStave) {
  m.reg.Current_Page = 1;
  m.reg.pending.Ticks = 12;
  const NewScoreSize c = GetParam();
  const AppliedStaveSettings applied =
      apply({.staves = c.staves, .bars_per_page = c.typed_bars, .tempo = 90});
  EXPECT_TRUE(applied.new_score);
  EXPECT_EQ(m.calls, std::vector<std::string>{"Unload_Stave_Views"});
  EXPECT_EQ(m.score.Staves_Per_System, c.staves);
  EXPECT_EQ(m.score.Max_Bars_Per_Page, c.max_bars);
  EXPECT_EQ(m.score.Last_Page, 0);
  EXPECT_EQ(m.reg.Current_Page, 0);
  EXPECT_EQ(m.reg.pending.Ticks, 0);
  for (int stave = 0; stave < c.staves; ++stave) {
    EXPECT_EQ(m.score.count(0, stave, 1), 3) << stave;
    EXPECT_EQ(m.score.event(0, stave, 1, 1).Kind, EventKind::Clef);
  }
  EXPECT_FALSE(scope.pending());
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewScoreSizes,
                         ::testing::Values(NewScoreSize{3, 20, 18}, NewScoreSize{3, 2, 6},
                                           NewScoreSize{1, 7, 6}, NewScoreSize{4, 16, 16},
                                           NewScoreSize{16, 0, 32}),
                         [](const ::testing::TestParamInfo<NewScoreSize>& c) {
                           return std::to_string(c.param.staves) + "StavesOf" +
                                  std::to_string(static_cast<int>(c.param.typed_bars)) + "Bars";
                         });

TEST_F(StaveSettingsTest, ANewScoreOpensEveryStaveFromTheTableAndFillsEveryBarRecord) {
  table(0, ClefCode::Alto, 3, AllaBreve);
  StaveSettings settings = same_staves();
  settings.new_score = true;
  settings.tempo = 84;
  const AppliedStaveSettings applied = apply(settings);
  ASSERT_TRUE(applied.new_score);
  EXPECT_TRUE(applied.openings_before.empty());
  EXPECT_EQ(m.settings.Score_Tempo, 84);
  const ScoreEvent& header = m.score.stave_header(0, 1);
  EXPECT_EQ(header.Kind, ClefCode::Bass);
  EXPECT_EQ(header.Beat, -2);
  EXPECT_EQ(header.Ticks, time_sig_word(3, 4));
  EXPECT_EQ(m.score.event(0, 1, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(m.score.event(0, 1, 1, 2).Kind, EventKind::KeySig);
  EXPECT_EQ(m.score.event(0, 1, 1, 2).Value, -2);
  EXPECT_EQ(m.score.event(0, 1, 1, 3).Kind, EventKind::TimeSig);
  EXPECT_EQ(m.score.event(0, 1, 1, 3).Duration, 75);
  // The first stave's time (alla breve as such) and key, with the tempo, in every record.
  EXPECT_EQ(m.layout.Time_Sig_Num, 2);
  for (int bar = 1; bar <= m.score.Bar_Table.upper(); ++bar)
    EXPECT_EQ(m.score.Bar_Table(bar), (BarInfo{AllaBreve, 84, 0, 3})) << bar;
}

TEST_F(StaveSettingsTest, AScoreThatCannotBeMadeLeavesTheOneInHandWhole) {
  const ScoreTables before = m.score;
  StaveSettings settings = same_staves();
  settings.new_score = true;
  settings.bars_per_page = 1e9;  // more bars than a page can count
  const AppliedStaveSettings applied = apply(settings);
  EXPECT_FALSE(applied.new_score);
  EXPECT_EQ(scope.number(), 6);
  EXPECT_EQ(m.score.Max_Bars_Per_Page, before.Max_Bars_Per_Page);
  EXPECT_EQ(m.score.Last_Page, 1);
  EXPECT_TRUE(m.score.Bar_Table == before.Bar_Table);
  // The score in hand still gets the openings, and can be compared with them afterwards.
  EXPECT_EQ(applied.openings_before.size(), 2u * 2u * 4u);
  EXPECT_EQ(m.score.event(1, 1, 1, 1).Value, ClefCode::Bass);
}

TEST_F(StaveSettingsTest, TheScoreInHandGetsClefsToTheEndAndKeysAndTimesOnTheCurrentPage) {
  m.reg.Current_Page = 1;
  const ScoreTables before = m.score;
  const AppliedStaveSettings applied = apply(same_staves());
  EXPECT_FALSE(applied.new_score);
  EXPECT_TRUE(m.calls.empty());
  EXPECT_EQ(m.score.Max_Bars_Per_Page, 20);
  // Page 0 keeps its openings; page 1 gets the table's.
  EXPECT_EQ(m.score.event(0, 1, 0, 0), before.event(0, 1, 0, 0));
  EXPECT_EQ(m.score.event(0, 1, 1, 1), before.event(0, 1, 1, 1));
  EXPECT_EQ(m.score.stave_header(1, 1).Kind, ClefCode::Bass);
  EXPECT_EQ(m.score.stave_header(1, 1).Beat, -2);
  EXPECT_EQ(m.score.event(1, 1, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(m.score.event(1, 1, 1, 2).Value, -2);
  EXPECT_EQ(m.score.count(1, 1, 1), 3);
  // The bar records are the score's own.
  EXPECT_TRUE(m.score.Bar_Table == before.Bar_Table);
}

// The table as the tab showed it, with one column changed: only that column is written into the
// score in hand. The clef of a later page, a stave header that says other than its bar 1 (an
// import's header time 0), the room its signs were given, all the rest stay as the score holds them.
TEST_F(StaveSettingsTest, OnlyAColumnChangedFromWhatWasShownIsWrittenIntoTheScoreInHand) {
  struct Case {
    const char* what;
    int stave;
    int column;
    int16_t value;
  };
  const Case cases[] = {{"nothing", 0, StaveColumn::Key, 0},
                        {"the upper stave's key", 0, StaveColumn::Key, 3},
                        {"the lower stave's time", 1, StaveColumn::TimeSig, static_cast<int16_t>(CommonTime)},
                        {"the lower stave's clef", 1, StaveColumn::Clef, ClefCode::Tenor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_empty_score(m.score, 2, 20, 1);
    m.reg.Current_Page = 0;
    m.score.event(1, 1, 1, 1).Value = ClefCode::Alto;  // page 2 opens the lower stave otherwise
    m.score.stave_header(0, 0).Ticks = 0;
    m.score.event(0, 1, 1, 3).Duration = 35;
    // The table as the tab fills it from the current page.
    for (int stave = 0; stave < 2; ++stave)
      for (int column : {StaveColumn::Clef, StaveColumn::Key, StaveColumn::TimeSig})
        stave_table(stave, column) = static_cast<int16_t>(m.score.event(0, stave, 1, column + 1).Value);
    StaveSettings settings = same_staves();
    settings.openings_shown = stave_table;
    const int16_t shown = stave_table(c.stave, c.column);
    stave_table(c.stave, c.column) = c.value;
    ScoreTables expected = m.score;
    if (c.value != shown) {
      expected.event(0, c.stave, 1, c.column + 1).Value = c.value;
      expected.event(0, c.stave, 1, c.column + 1).Duration = c.column == StaveColumn::Clef  ? 35
                                                             : c.column == StaveColumn::Key ? 12
                                                                                            : 75;
      ScoreEvent& header = expected.stave_header(0, c.stave);
      if (c.column == StaveColumn::Clef) {
        header.Kind = c.value;
        expected.stave_header(1, c.stave).Kind = c.value;
        expected.event(1, c.stave, 1, 1).Value = c.value;
      }
      if (c.column == StaveColumn::Key) header.Beat = c.value;
      if (c.column == StaveColumn::TimeSig) header.Ticks = c.value;
    }
    apply(settings);
    EXPECT_TRUE(m.score.Score == expected.Score);
    EXPECT_EQ(m.score.event(1, 1, 1, 1).Value, c.column == StaveColumn::Clef ? c.value : ClefCode::Alto);
  }
}

TEST_F(StaveSettingsTest, TheWorkingTimeIsTheFirstStavesAndTheTempoHasADefault) {
  struct Case {
    int32_t first_stave_time;
    double tempo;
    int16_t num, den;
    int32_t score_tempo;
  };
  for (const Case c : {Case{CommonTime, 60, 4, 4, 60}, Case{AllaBreve, 0, 2, 2, 120},
                       Case{time_sig_word(6, 8), -5, 6, 8, 120}, Case{0, 200, 4, 4, 200},
                       Case{time_sig_word(5, 0), 1e12, 5, 4, 120}}) {
    SCOPED_TRACE(c.first_stave_time);
    m.settings.Score_Tempo = 100;
    table(0, ClefCode::Treble, 0, c.first_stave_time);
    StaveSettings settings = same_staves();
    settings.tempo = c.tempo;
    apply(settings);
    EXPECT_EQ(m.layout.Time_Sig_Num, c.num);
    EXPECT_EQ(m.layout.Time_Sig_Den, c.den);
    EXPECT_EQ(m.settings.Score_Tempo, c.tempo > 1e9 ? 100 : c.score_tempo);
  }
}

TEST_F(StaveSettingsTest, FinishingANewScoreMakesItsViewsAndForgetsTheOldScoresFile) {
  // A new score holds nothing to save once the work it replaced was offered for saving; work never
  // offered keeps its changed mark.
  struct Case {
    bool changed_before;
    bool file_new_asked;
    bool changed_after;
  };
  for (const Case c : {Case{false, true, false}, Case{true, true, false}, Case{false, false, false},
                       Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.changed_before << c.file_new_asked);
    make_empty_score(m.score, 2, 20, 1);
    doc.File_Path = "/music/score.vel";
    StaveSettings settings = same_staves();
    settings.staves = 3;
    settings.file_new_asked = c.file_new_asked;
    const AppliedStaveSettings applied = apply(settings);
    ASSERT_TRUE(applied.new_score);
    scope.raise(9);  // a failure while the old score was taken apart
    m.calls.clear();
    m.reg.Score_Changed = c.changed_before;
    finish_stave_settings(m.edit_context(), doc, applied, scope);
    EXPECT_EQ(doc.File_Path, "");
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Notation_DefineStaves", "redraw_page"}));
    EXPECT_FALSE(scope.pending());
    EXPECT_EQ(m.reg.Score_Changed, c.changed_after);
  }
}

TEST_F(StaveSettingsTest, FinishingTheScoreInHandMarksItChangedOnlyWhenItChanged) {
  struct Case {
    const char* name;
    bool table_changes_an_opening;
    bool choices_changed;
    bool changed;
  };
  for (const Case c : {Case{"nothing", false, false, false}, Case{"an opening", true, false, true},
                       Case{"a voice chosen", false, true, true}}) {
    SCOPED_TRACE(c.name);
    make_empty_score(m.score, 2, 20, 1);
    // A table that gives the score the openings it has.
    stave_table = make_stave_table();
    table(0, ClefCode::Treble, 0, time_sig_word(4, 4));
    table(1, c.table_changes_an_opening ? ClefCode::Bass : ClefCode::Treble, 0, time_sig_word(4, 4));
    m.reg.Score_Changed = false;
    m.calls.clear();
    StaveSettings settings = same_staves();
    settings.choices_changed = c.choices_changed;
    finish_stave_settings(m.edit_context(), doc, apply(settings), scope);
    EXPECT_EQ(m.reg.Score_Changed, c.changed);
    EXPECT_EQ(doc.File_Path, "/music/score.vel");
    EXPECT_EQ(m.calls, std::vector<std::string>{"redraw_page"});
  }
}

TEST_F(StaveSettingsTest, APendingRebuildRunsBeforeTheRedrawAndKeepsTheNoteValue) {
  m.reg.Rebuild_Pending = true;
  m.reg.Rebuild_First_Stave = 0;
  m.reg.Rebuild_Last_Stave = 1;
  m.tool.Duration_Code = 7;
  finish_stave_settings(m.edit_context(), doc, apply(same_staves()), scope);
  EXPECT_FALSE(m.reg.Rebuild_Pending);
  EXPECT_EQ(m.tool.Duration_Code, 7);
  ASSERT_GE(m.calls.size(), 2u);
  EXPECT_EQ(m.calls.front(), "rebuild_started");
  EXPECT_EQ(m.calls.back(), "redraw_page");
}

}  // namespace
}  // namespace vellora::test
