/*
 * Builds small MIDI files in memory and checks what their conductor events leave in the import
 * state, the score and the settings dialog. The fixture's run() writes and reads back the file,
 * then hands the first track's events one by one to the handler. Tests therefore prepare the score
 * and dialog first, call run(), and look at the state afterwards.
 */
#include "midi/import_meta_events.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "midi/midi_import_state.h"
#include "support/smf_builder.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// Runs the meta events of a conductor track, in order, on a one-stave score.
class MetaEvents : public ::testing::Test {
 protected:
  void run(const test::SmfTrack& conductor, int ticks_per_crotchet = 480) {
    test::SmfFile smf(1, ticks_per_crotchet);
    smf.tracks.push_back(conductor);
    smf.track().end(0);
    read = read_midi_file(smf.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    state.emplace(read.file);
    state->Track = &read.file.Tracks[0];
    for (const TrackEvent& event : state->Track->Events) {
      state->Event = &event;
      // The tempo map counts up to the event's tick before the handler runs, so a time signature
      // meets the map already at its own time.
      state->Tempo_Map.count_bar(event.Track_Ticks);
      Handle_Meta_Event(app.midi_import_context(), *state);
    }
  }

  test::TestApp t;
  Application& app = t.app;
  // Declared before the state, so destroyed after it: the state's track and event pointers lead
  // into this file.
  MidiFileRead read;
  std::optional<Midi_Import_State> state;
};

TEST_F(MetaEvents, TheFirstTimeSignatureSetsTheTickTolerance) {
  test::make_empty_score(app, 1, 20);
  test::SmfTrack conductor;
  // 1440 ticks are one 6/8 bar, six quavers of 240. The last byte gives 12 thirty-seconds, which
  // would make the tolerance 480 / 12 / 2 = 20.
  conductor.time_signature(0, 6, 3).at(1440, {0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x0C});
  run(conductor);
  EXPECT_EQ(state->Tick_Tolerance, 30);  // 480 / 8 / 2, from the first
  EXPECT_EQ(state->Thirty_Seconds_Per_Crotchet, 12);
  EXPECT_EQ(state->Tempo_Map.TS_Numerator(), 3);
  EXPECT_EQ(state->Tempo_Map.TS_Denominator(), 4);
  EXPECT_EQ(state->Tempo_Map.Beats_Per_Bar(), 3);
  EXPECT_EQ(app.score.event(0, 0, 1, 3).Value, time_sig_word(3, 4));
}

TEST_F(MetaEvents, ASignatureWithoutThirtySecondsLeavesTheToleranceToTheNext) {
  test::make_empty_score(app, 1, 20);
  test::SmfTrack conductor;
  conductor.at(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x00})
      .at(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x10});
  run(conductor, 960);
  EXPECT_EQ(state->Tick_Tolerance, 30);  // 960 / 16 / 2
}

TEST_F(MetaEvents, AnUnusableTimeSignatureChangesNothing) {
  test::make_empty_score(app, 1, 20);
  // Differs from the 4 beats of the bar, so a handler that wrote to the box would show.
  app.settings_dialog.beats_box.set_text("3");
  test::SmfTrack conductor;
  conductor
      .at(0, {0xFF, 0x58, 0x04, 0x00, 0x02, 0x18, 0x08})   // numerator 0
      .at(0, {0xFF, 0x58, 0x04, 0x04, 0x07, 0x18, 0x08});  // a denominator of 128
  run(conductor);
  // Either event's 8 thirty-seconds would have given 30.
  EXPECT_EQ(state->Tick_Tolerance, 0);
  EXPECT_EQ(state->Tempo_Map.Beats_Per_Bar(), 4);
  EXPECT_EQ(state->Tempo_Map.bars()[1].TimeSig, time_sig_word(4, 4));
  EXPECT_EQ(app.settings_dialog.beats_box.text(), "3");
}

TEST_F(MetaEvents, EndOfTrackReturnsToBarOneOfPageZero) {
  test::make_empty_score(app, 1, 20, 1);
  app.reg.Current_Page = 1;
  test::SmfTrack conductor;
  // Ends five ticks into the fourth 4/4 bar, away from bar 1.
  conductor.time_signature(0, 4, 2).end(3 * 1920 + 5);
  run(conductor);
  EXPECT_EQ(state->Tempo_Map.Import_Bar(), 1);
  EXPECT_EQ(app.reg.Current_Page, 0);
}

}  // namespace
}  // namespace vellora
