// The chords of one stave ordered again in every bar of the score, each bar counted in its own
// time, on the score model and the edit ports alone.

#include "editing/stave_chord_order.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "config/build_folders.h"
#include "score/pitch_spelling.h"
#include "score/pitch_tables.h"
#include "support/test_edit_model.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

// Two pages of two staves, ten bars a page; bar 2 of each page in 3/4, bar 4 in a time of no
// countable beats (three of no note value).
class StaveChordOrder : public ::testing::Test {
 protected:
  StaveChordOrder() {
    make_empty_score(m.score, 2, 20, 1);
    read_note_name_file(m.pitch, source_data_folder() / kNoteNameFile);
    for (const int page : {0, 1}) {
      m.score.Bar_Table(m.score.absolute_bar(page, 2)).TimeSig = time_sig_word(3, 4);
      m.score.Bar_Table(m.score.absolute_bar(page, 4)).TimeSig = time_sig_word(3, 0);
    }
    m.settings.Interval_Direction[0] = 1;
    m.settings.Interval_Direction[1] = 2;
  }
  // A chord written downwards: its upper note first, its base note last.
  void chord(int page, int stave, int bar, int16_t beat) {
    add_event(m.score, page, stave, bar,
              ScoreEvent{.Kind = EventKind::ChordNote, .Beat = beat, .Value = 64, .Duration = 10});
    add_event(m.score, page, stave, bar,
              ScoreEvent{.Kind = EventKind::Note, .Beat = beat, .Value = 60, .Duration = 10});
  }
  // The values of the chord in slots `first` and `first` + 1.
  std::vector<int> values(int page, int stave, int bar, int first = 1) const {
    return {m.score.event(page, stave, bar, first).Value, m.score.event(page, stave, bar, first + 1).Value};
  }

  TestEditModel m;
};

const std::vector<int> kDownwards{64, 60};
const std::vector<int> kUpwards{60, 64};

TEST_F(StaveChordOrder, EveryChordOfTheStaveOnEveryPageTakesItsDirection) {
  chord(0, 1, 2, 3);
  chord(0, 1, 2, 4);  // past the last beat of 3/4: no time of the bar
  chord(0, 1, 3, 4);
  chord(0, 1, 4, 1);  // a bar whose beats cannot be counted
  chord(1, 1, 5, 2);
  chord(0, 0, 3, 1);  // another stave
  m.reg.Current_Page = 1;
  m.reg.Current_Stave = 0;
  m.reg.Current_Bar = 7;
  order_stave_chords(m.edit_context(), 1);
  EXPECT_EQ(values(0, 1, 2), kUpwards);
  EXPECT_EQ(values(0, 1, 2, 3), kDownwards) << "beat 4 of a 3/4 bar";
  EXPECT_EQ(values(0, 1, 3), kUpwards);
  EXPECT_EQ(m.score.event(0, 1, 3, 2).kind_code(), EventKind::Note) << "the base note stays last";
  EXPECT_EQ(values(0, 1, 4), kDownwards) << "a bar of no countable beats is passed over";
  EXPECT_EQ(values(1, 1, 5), kUpwards) << "the second page";
  EXPECT_EQ(values(0, 0, 3), kDownwards) << "only the stave asked for";
  EXPECT_EQ(m.reg.Current_Page, 1);
  EXPECT_EQ(m.reg.Current_Stave, 0);
  EXPECT_EQ(m.reg.Current_Bar, 7);
  EXPECT_TRUE(m.dialogs.messages().empty());
}

// The direction changed while Event Info is the edit action, the palette's length another: each
// chord takes the new direction and keeps its notes' length, and the cursor's time is not touched.
TEST_F(StaveChordOrder, EveryChordKeepsItsLengthWhateverTheEditModeAndLengthInHand) {
  chord(0, 1, 3, 1);
  chord(1, 1, 5, 2);
  m.tool.Current_Part = 0;
  m.tool.Duration_Code = DurationCode::Quav;
  m.reg.pending.Beat = 2;
  m.reg.pending.Ticks = 5;
  for (const int16_t mode : {EditMode::ModeEventInfo, EditMode::ModeNone}) {
    SCOPED_TRACE(mode);
    m.tool.Edit_Mode = mode;
    m.settings.Interval_Direction[1] = m.settings.Interval_Direction[1] == 2 ? 1 : 2;
    order_stave_chords(m.edit_context(), 1);
    for (const auto& [page, bar] : {std::pair{0, 3}, std::pair{1, 5}})
      for (const int slot : {1, 2}) EXPECT_EQ(m.score.event(page, 1, bar, slot).Duration, 10) << page << slot;
    EXPECT_EQ(values(0, 1, 3), m.settings.Interval_Direction[1] == 2 ? kUpwards : kDownwards);
    EXPECT_EQ(m.reg.pending.Beat, 2);
    EXPECT_EQ(m.reg.pending.Ticks, 5);
  }
}

TEST_F(StaveChordOrder, AStaveTheScoreDoesNotHaveIsLeftAlone) {
  chord(0, 1, 3, 1);
  for (const int16_t stave : {-1, 2, 15}) {
    const ScoreTables before = m.score;
    m.settings.Interval_Direction[1] = 2;
    order_stave_chords(m.edit_context(), stave);
    EXPECT_EQ(m.score.Score, before.Score) << stave;
  }
  EXPECT_EQ(values(0, 1, 3), kDownwards);
}

}  // namespace
}  // namespace vellora::test
