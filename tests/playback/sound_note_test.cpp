// Sounding an entered note: the messages it sends, and the note-off its timer sends after the
// note's length while the program goes on.

#include "playback/sound_note.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "playback/midi_messages.h"
#include "support/midi_note_import.h"
#include "support/test_app.h"

namespace vellora {
namespace {

struct Entered {
  test::TestApp t;
  Entered() {
    test::make_empty_score(t.app, 2, 4);
    test::load_note_names(t.app);
    t.app.midi_state.Midi_Enabled = 1;
    t.fakes.midi.opened_device = 0;
    t.app.settings.Score_Tempo = 120;
  }
  void sound(int16_t value, int16_t accidental, float code, int16_t stave = 0) {
    t.app.reg.pending.Value = value;
    t.app.reg.pending.Accidental = accidental;
    t.app.tool.Duration_Code = code;
    t.app.reg.Current_Stave = stave;
    Midi_Midi_Sound_Note(t.app.sound_note_context(), t.app.tool.Duration_Code);
  }
  ui::Timer& timer() { return t.app.stop_window.NoteOffTimer; }
};

TEST(SoundNote, MiddleCAsACrotchetAt120SoundsForHalfASecond) {
  Entered e;
  e.sound(60, 0, 10);
  EXPECT_EQ(e.t.fakes.midi.messages, (std::vector<uint32_t>{0x00C0, 0x553C90}));
  // The caller goes on at once; the note stops when its timer fires after its length.
  EXPECT_TRUE(e.timer().running());
  EXPECT_EQ(e.timer().interval_ms(), 500);
  EXPECT_DOUBLE_EQ(e.t.app.midi_state.Note_Seconds, 0.5);
  e.timer().fire();
  EXPECT_EQ(e.t.fakes.midi.messages.back(), 0x3C80u);
  EXPECT_FALSE(e.timer().running());
}

TEST(SoundNote, TheAccidentalMovesTheSoundedPitchAndStaysInCurValue) {
  struct Case {
    int16_t value;
    int16_t accidental;
    int key;
    int sounded;
  };
  // A natural takes back what the bar's key does to the spelled letter.
  const Case cases[] = {{60, 1, 0, 61},  {60, 4, 0, 61},  {64, 2, 0, 63}, {60, 7, 0, 62},  {60, 8, 0, 58},
                        {60, 10, 0, 62}, {60, 11, 0, 58}, {60, 0, 0, 60}, {70, 3, -1, 71}, {66, 3, 1, 65},
                        {60, 3, 0, 60},  {60, 6, 0, 60},  {60, 9, 0, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " accidental " << c.accidental << " key " << c.key);
    Entered e;
    for (int i = 0; i <= e.t.app.score.Bar_Table.upper(); ++i)
      e.t.app.score.Bar_Table(i).Key = static_cast<int16_t>(c.key);
    e.sound(c.value, c.accidental, 10);
    ASSERT_EQ(e.t.fakes.midi.messages.size(), 2u);
    EXPECT_EQ(e.t.fakes.midi.messages[1], note_on(0, c.sounded, 85));
    EXPECT_EQ(e.t.app.reg.pending.Value, c.sounded);
  }
}

TEST(SoundNote, NothingSoundsOrWaitsForARestALowValueAnOffStaveOrOutputOff) {
  struct Case {
    const char* name;
    int16_t value;
    int channel;
    int16_t enabled;
  };
  const Case cases[] = {
      {"value 6", 6, 0, 1}, {"rest", 128, 0, 1}, {"stave off", 60, kChannelOff, 1}, {"output off", 60, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entered e;
    e.t.app.doc.Stave_Table(0, StaveColumn::Channel) = static_cast<int16_t>(c.channel);
    e.t.app.midi_state.Midi_Enabled = c.enabled;
    e.sound(c.value, 0, 10);
    EXPECT_TRUE(e.t.fakes.midi.messages.empty());
    EXPECT_FALSE(e.timer().running());
  }
}

TEST(SoundNote, TheStavesChannelAndProgramCarryTheNote) {
  Entered e;
  e.t.app.doc.Stave_Table(1, StaveColumn::Channel) = 12;
  e.t.app.doc.Stave_Table(1, StaveColumn::Program) = 40;
  e.sound(67, 0, 8, 1);
  EXPECT_EQ(e.t.fakes.midi.messages, (std::vector<uint32_t>{program_change(12, 40), note_on(12, 67, 85)}));
  EXPECT_EQ(e.t.app.midi_state.Channel_Velocity[12], 85);
  e.timer().fire();
  EXPECT_EQ(e.t.fakes.midi.messages.back(), note_off(12, 67));
}

TEST(SoundNote, ALengthCodeAbove16BecomesZeroEvenWithOutputOff) {
  for (int16_t enabled : {0, 1}) {
    Entered e;
    e.t.app.midi_state.Midi_Enabled = enabled;
    e.sound(60, 0, 17);
    EXPECT_EQ(e.t.app.tool.Duration_Code, 0);
    if (enabled == 1) {
      EXPECT_DOUBLE_EQ(e.t.app.midi_state.Note_Seconds, 1.875 / 120);
    }
  }
}

TEST(SoundNote, ANewNoteStopsTheOneBeforeAndEachRequestEndsAtOnce) {
  Entered e;
  // Sixteen notes entered while the ones before still sound: each stops the one before and waits
  // for nothing, so none is left sounding once the last timer fires.
  for (int i = 0; i < 16; ++i) e.sound(static_cast<int16_t>(60 + i), 0, 14);
  const std::vector<uint32_t>& sent = e.t.fakes.midi.messages;
  for (int i = 1; i < 16; ++i) {
    const auto on = std::find(sent.begin(), sent.end(), note_on(0, 60 + i, 85));
    ASSERT_NE(on, sent.end());
    // The note before stops before this one's program change and note-on.
    EXPECT_EQ(*(on - 2), note_off(0, 60 + i - 1));
  }
  e.timer().fire();
  EXPECT_EQ(sent.back(), note_off(0, 75));
  int ons = 0;
  int offs = 0;
  for (uint32_t m : sent) {
    ons += (m & 0xF0) == 0x90;
    offs += (m & 0xF0) == 0x80;
  }
  EXPECT_EQ(ons, 16);
  EXPECT_EQ(offs, 16);
}

TEST(SoundNote, ADraggedNoteSoundsTransposedAndLeavesTheWrittenValue) {
  Entered e;
  e.t.app.notation_draw.Drag_Transpose = 2;
  e.sound(62, 0, 10);
  EXPECT_EQ(e.t.fakes.midi.messages[1], note_on(0, 62, 85));
  EXPECT_EQ(e.t.app.reg.pending.Value, 60);
}

}  // namespace
}  // namespace vellora
