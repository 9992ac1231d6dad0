#pragma once
// A score as the NIFF import leaves it while reading (one stave, ten bars a page, treble clef,
// C major, 4/4), the note names loaded, and the events of a bar picked out by kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "support/test_niff_model.h"
#include "support/test_score.h"

namespace vellora::test {

// The events of a kind in one bar.
inline std::vector<ScoreEvent> events_of_kind(const ScoreTables& score, int16_t kind, int page, int stave,
                                              int bar) {
  std::vector<ScoreEvent> found;
  for (int slot = 1; slot <= score.count(page, stave, bar); ++slot)
    if (score.event(page, stave, bar, slot).Kind == kind)
      found.push_back(score.event(page, stave, bar, slot));
  return found;
}

// Every event of a kind in the score, page by page, stave by stave, bar by bar (stave headers too).
inline std::vector<ScoreEvent> all_events_of_kind(const ScoreTables& score, int16_t kind) {
  std::vector<ScoreEvent> found;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 0; bar <= score.Bars_Per_Page(); ++bar)
        for (const ScoreEvent& e : events_of_kind(score, kind, page, stave, bar)) found.push_back(e);
  return found;
}

class NiffMarksTest : public ::testing::Test {
 protected:
  NiffMarksTest() { read_note_name_file(model.pitch, vellora::source_data_folder() / kNoteNameFile); }

  void score(int staves, int bars_per_page, int last_page = 0) {
    make_empty_score(model.score, staves, bars_per_page, last_page);
  }

  // The point at which the next span chunk is read.
  void at(int page, int stave, int bar, int beat, int tick) {
    reg.Current_Page = static_cast<int16_t>(page);
    reg.Current_Stave = static_cast<int16_t>(stave);
    reg.Current_Bar = static_cast<int16_t>(bar);
    reg.pending.Beat = static_cast<int16_t>(beat);
    reg.pending.Ticks = tick;
  }

  ScoreEvent& note(int page, int stave, int bar, int beat, int tick, int value, int part = 0) {
    return add_event(model.score, page, stave, bar,
                     ScoreEvent{.Kind = EventKind::AddedNote,
                                .Beat = static_cast<int16_t>(beat),
                                .Ticks = tick,
                                .Value = value,
                                .Duration = DurationCode::Crot,
                                .Flags = part});
  }

  std::vector<ScoreEvent> of_kind(int16_t kind, int page, int stave, int bar) const {
    return events_of_kind(model.score, kind, page, stave, bar);
  }
  std::vector<ScoreEvent> all_of_kind(int16_t kind) const { return all_events_of_kind(model.score, kind); }

  TestNiffModel model;
  Registers& reg = model.reg;
};

}  // namespace vellora::test
