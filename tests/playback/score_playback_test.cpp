// Score playback on a recording output and a clock that moves only while playback sleeps: what is
// sent, and when, in playback time (the first note comes a tenth of a second after the gathering).

#include "playback/score_playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "playback/midi_messages.h"
#include "playback/playback_clock.h"
#include "score/bar_geometry.h"
#include "support/midi_note_import.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// Playback begins this many seconds after the notes are gathered. Subtracting it from the clock
// puts zero at the start of the first bar played, so anything sent during the lead has a negative
// time.
constexpr double kLead = 0.1;
// The fake clock and the recorded send times count microseconds. The tests also use this as a
// tolerance, usually doubled because a difference of two rounded times can be off at both ends.
constexpr double kMicro = 1e-6;

// One short MIDI message as the fake output recorded it: the status and channel are in the low
// byte, then the note or program number, then the velocity.
struct Sent {
  uint32_t message;
  double at;  // seconds of playback time
};

// The defaults give a plain crotchet. A duration code of 10 is a crotchet and the length doubles
// with every two codes: 8 is a quaver, 12 a minim, 14 a semibreve.
ScoreEvent note(int16_t beat, int32_t tick, int32_t value, float code = 10, int32_t flags = 0) {
  return ScoreEvent{
      .Kind = EventKind::Note, .Beat = beat, .Ticks = tick, .Value = value, .Duration = code, .Flags = flags};
}

// An application with a small empty score, a recording MIDI output and hooks in its playback
// ports. A test adds events and may set on_yield, then calls play(), which returns once playback
// is over. What happens during playback can therefore be watched or disturbed only from on_yield.
struct Player {
  test::TestApp t;
  std::function<void()> on_yield;
  std::vector<int> link_bars;

  // The ports installed here capture this, so a Player has to stay where it was built: a copy or a
  // moved one would still call back into the first object.
  explicit Player(int staves = 1, int last_page = 0) {
    test::make_empty_score(t.app, staves, 4 * staves, last_page);
    t.app.notation_draw.Stave_Pictures = static_cast<int16_t>(t.app.score.Systems_Per_Page() * staves);
    t.app.midi_state.Midi_Enabled = 1;
    t.fakes.midi.opened_device = 0;
    Settings& s = t.app.settings;
    // Off by default, so that pages are not turned or redrawn. Tests of the page or the cursor
    // switch it on themselves.
    s.Follow_Playback = false;
    s.Clock_Enabled = true;
    s.Combine_Staves_On = true;
    // A percentage of the note's length left silent at its end: with 20, a crotchet of 0.5 s
    // sounds for 0.4 s.
    s.Playback_Gap = 20;
    // The hook is looked up at the moment of each yield, so a test can set on_yield after
    // construction. While it is empty, a yield does nothing.
    t.app.playback_ports.yield = [this] {
      if (on_yield) on_yield();
    };
    // Current_Bar is read at the time of the call, so the list keeps the order in which playback
    // reached the bars.
    t.app.playback_ports.LinkBtoN = [this] { link_bars.push_back(t.app.reg.Current_Bar); };
    // Where the focus goes at the end is the windows' business: the notation window's own focus
    // handler would draw the page and read the position under the mouse.
    t.app.playback_ports.give_focus = [this] { ++focus_given; };
  }
  int focus_given = 0;
  // Sets every entry of the bar table, since the length of the earlier bars decides when a later
  // bar starts. Without this call the tests rely on the empty score's 4/4 at 120, in which a bar
  // lasts 2 s.
  void set_bars(int32_t time_sig, int16_t tempo) {
    for (int i = 0; i <= t.app.score.Bar_Table.upper(); ++i) {
      t.app.score.Bar_Table(i).TimeSig = time_sig;
      t.app.score.Bar_Table(i).Tempo = tempo;
    }
  }
  // Bars count from 1 and pages and staves from 0. The event takes the next free id, which the
  // tied pair below depends on.
  void add(int stave, int bar, ScoreEvent e, int page = 0) { test::add_event(t.app, page, stave, bar, e); }
  // Uses the same zero as Sent::at, so the two can be compared directly, also from inside
  // on_yield.
  double now() const { return static_cast<double>(t.fakes.clock.now) * kMicro - kLead; }
  // The fake output keeps everything since it was made, so a second play() on the same Player also
  // returns the first run's messages unless both lists are cleared before it.
  std::vector<Sent> play() {
    Play_Click(t.app.playback_context());
    std::vector<Sent> sent;
    // The two lists run in parallel, one send time for each message, and must be cleared together.
    for (size_t i = 0; i < t.fakes.midi.messages.size(); ++i)
      sent.push_back(
          {t.fakes.midi.messages[i], static_cast<double>(t.fakes.midi.sent_at[i]) * kMicro - kLead});
    return sent;
  }
};

// Compares the high half of the status byte only, so messages of all channels match: 0x90 is
// note-on, 0x80 note-off and 0xC0 program change.
std::vector<Sent> of_kind(const std::vector<Sent>& sent, int status) {
  std::vector<Sent> out;
  std::copy_if(sent.begin(), sent.end(), std::back_inserter(out),
               [&](const Sent& s) { return (s.message & 0xF0) == static_cast<uint32_t>(status); });
  return out;
}

// The second byte of the message: 0x553C90 gives 0x3C, which is 60, middle C.
int value_of(uint32_t message) { return static_cast<int>((message >> 8) & 0xFF); }

// The note-off of the note `on` started, on the same channel, at or after its start.
const Sent* off_for(const std::vector<Sent>& sent, const Sent& on) {
  // The result points into `sent`, so the caller must keep that vector alive while using it. A
  // null result means that the note was left sounding.
  for (const Sent& s : sent)
    if (s.message == note_off(static_cast<int>(on.message & 0x0F), value_of(on.message)) && s.at >= on.at)
      return &s;
  return nullptr;
}

// Expected times are worked out from musical lengths: the start must agree to the microsecond,
// while the end may fall up to two ticks late.
TEST(ScorePlayback, NotesStartOnTimeAndSoundTheirLengthLessTheGap) {
  // The start and sounding times are written out by hand rather than computed from the code. For
  // example, code 11 lasts the square root of 2 times a crotchet, about 0.707 s at 120, and sounds
  // for four fifths of that.
  struct Timed {
    int16_t beat;
    int32_t tick;
    float code;
    int32_t flags;
    double start;     // seconds after the bar starts
    double sounding;  // seconds
  };
  // The notes must be listed in the order they start, because the note-ons are matched to them by
  // index.
  struct Case {
    const char* name;
    int num, den, tempo;
    std::vector<Timed> notes;
  };
  const double crotchet120 = 0.5;
  const Case cases[] = {
      {"C4 crotchet at 120", 4, 4, 120, {{1, 0, 10, 0, 0, crotchet120 * 0.8}}},
      {"crotchets on beats 1 and 2", 4, 4, 120, {{1, 0, 10, 0, 0, 0.4}, {2, 0, 10, 0, crotchet120, 0.4}}},
      {"half a beat in", 4, 4, 120, {{1, 32, 8, 0, crotchet120 / 2, 0.2}}},
      {"a beat of 6/8 at 60 lasts 1.5 s", 6, 8, 60, {{1, 0, 10, 0, 0, 0.8}, {2, 0, 10, 0, 1.5, 0.8}}},
      {"12/32 at 120 has beats of 0.375 s", 12, 32, 120, {{1, 0, 8, 0, 0, 0.2}, {2, 0, 8, 0, 0.375, 0.2}}},
      {"a staccato crotchet", 4, 4, 120, {{1, 0, 10, EventFlags::Staccato, 0, 0.1}}},
      {"a dotted crotchet", 4, 4, 120, {{1, 0, 11, 0, 0, std::sqrt(2.0) * 0.5 * 0.8}}},
      {"a minim in 2/2 at 120", 2, 2, 120, {{1, 0, 12, 0, 0, 0.8}, {2, 0, 10, 0, 0.5, 0.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player p;
    p.set_bars(time_sig_word(c.num, c.den), static_cast<int16_t>(c.tempo));
    // The second bar, so that the first bar's length counts too.
    const double bar_length = tick_seconds(c.tempo, c.den) * 64 *
                              (c.den == 8 || c.den == 16 ? c.num / 3.0
                               : c.den == 32             ? c.num / 6.0
                               : c.den == 2              ? c.num * 2.0
                                                         : c.num);
    // Adding the beat to the value gives notes on different beats different pitches, 65 and 66, so
    // that off_for cannot take one note's end for another's.
    for (const Timed& n : c.notes) p.add(0, 2, note(n.beat, n.tick, 64 + n.beat, n.code, n.flags));
    const std::vector<Sent> sent = p.play();
    const std::vector<Sent> ons = of_kind(sent, 0x90);
    ASSERT_EQ(ons.size(), c.notes.size());
    const double tick = tick_seconds(c.tempo, c.den);
    for (size_t i = 0; i < ons.size(); ++i) {
      const Timed& n = c.notes[i];
      // 75 is the velocity in force before any dynamic mark.
      EXPECT_EQ(ons[i].message, note_on(0, 64 + n.beat, 75));
      EXPECT_NEAR(ons[i].at, bar_length + n.start, 2 * kMicro);
      const Sent* off = off_for(sent, ons[i]);
      ASSERT_NE(off, nullptr);
      // A note goes off at the tick after the one at which its sounding time ran out.
      EXPECT_GE(off->at - ons[i].at, n.sounding - 2 * kMicro);
      // At 4/4 and 120 a tick is 0.0078125 s, so a crotchet may sound for between 0.4 and about
      // 0.4156 s.
      EXPECT_LE(off->at - ons[i].at, n.sounding + 2 * tick + 2 * kMicro);
    }
  }
}

// Staves 0 and 1 share channel 0 and still get a program change each: the messages go by stave,
// not by channel. The third stave is switched off and gets none.
TEST(ScorePlayback, ProgramsGoOutFirstOncePerPlayedStaveInStaveOrder) {
  Player p(3);
  StaveTable& staves = p.t.app.doc.Stave_Table;
  staves(0, StaveColumn::Program) = 5;
  staves(1, StaveColumn::Program) = 40;
  staves(1, StaveColumn::Channel) = 0;
  staves(2, StaveColumn::Channel) = kChannelOff;
  p.add(0, 2, note(1, 0, 60));
  const std::vector<Sent> sent = p.play();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, program_change(0, 5));
  EXPECT_EQ(sent[1].message, program_change(0, 40));
  EXPECT_EQ(of_kind(sent, 0xC0).size(), 2u);
  // Negative times fall within the lead, so the instruments are set before the first bar begins.
  EXPECT_LT(sent[1].at, 0);
}

// A note already sounding on its channel is not struck again while a crotchet or more of it is
// left; with less left it is. The counts of note-ons and note-offs tell the two apart.
TEST(ScorePlayback, WhatIsStruckAgainAndWhatSoundsOn) {
  struct Case {
    const char* name;
    // All events go into bar 2, in the order listed. In the repeated-note case a semibreve at 120
    // lasts 2 s, so half a second later, at beat 2, much more than a crotchet remains and the
    // repeat is swallowed.
    std::vector<std::pair<int, ScoreEvent>> events;  // stave, event in bar 2
    size_t note_ons;
    size_t note_offs;
  };
  ScoreEvent minim = note(1, 0, 60, 12);
  ScoreEvent quaver = note(1, 0, 60, 8);
  const Case cases[] = {
      {"two staves on one channel with the same minim", {{0, minim}, {1, minim}}, 1, 1},
      // Struck twice, the note is counted once: one note-off ends it.
      {"two staves on one channel with the same quaver", {{0, quaver}, {1, quaver}}, 2, 1},
      {"a note repeated while a crotchet or more is left",
       {{0, note(1, 0, 60, 14)}, {0, note(2, 0, 60)}},
       1,
       1},
      {"a note repeated after the first ended", {{0, note(1, 0, 60, 8)}, {0, note(2, 0, 60)}}, 2, 2},
      {"127 is sent, 6, 0 and a rest are not",
       {{0, note(1, 0, 127)},
        {0, note(1, 0, 6)},
        {0, note(1, 0, 0)},
        {0, ScoreEvent{.Kind = EventKind::Rest, .Beat = 2, .Value = RestValue, .Duration = 10}}},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Player for each case, so that no messages carry over into the counts.
    Player p(2);
    for (const auto& [stave, event] : c.events) p.add(stave, 2, event);
    const std::vector<Sent> sent = p.play();
    EXPECT_EQ(of_kind(sent, 0x90).size(), c.note_ons);
    EXPECT_EQ(of_kind(sent, 0x80).size(), c.note_offs);
  }
}

TEST(ScorePlayback, ATiedPairSoundsAsOneNoteWithTheSecondNotesLength) {
  Player p;
  // The tie refers to its notes and its other end by id, so the four events must be added in
  // exactly this order: the tie's start, the first note, the second note (start + 2), the tie's
  // end (start + 3).
  const int32_t start = p.t.app.score.Last_Event_Id + 1;
  p.add(0, 2,
        ScoreEvent{.Kind = EventKind::TieSlurStart, .Beat = 1, .Value = start + 1, .PartnerId = start + 3});
  p.add(0, 2, note(1, 0, 60));
  p.add(0, 2, note(2, 0, 60));
  p.add(0, 2, ScoreEvent{.Kind = EventKind::TieSlurEnd, .Beat = 2, .Value = start + 2});
  const std::vector<Sent> sent = p.play();
  const std::vector<Sent> ons = of_kind(sent, 0x90);
  ASSERT_EQ(ons.size(), 1u);
  const Sent* off = off_for(sent, ons[0]);
  ASSERT_NE(off, nullptr);
  // The first note lasts its full 0.5 s with no gap, and only the second is shortened to 0.4 s, so
  // the pair sounds for 0.9 s.
  EXPECT_GE(off->at - ons[0].at, 0.5 + 0.4 - 2 * kMicro);
  EXPECT_LE(off->at - ons[0].at, 0.5 + 0.4 + 2 * tick_seconds(120, 4) + 2 * kMicro);
}

// The first note has the starting velocity of 75, mf gives 70 with its brackets ignored, and ff
// gives 90, carried over the bar line into bar 3.
TEST(ScorePlayback, DynamicsSetTheVelocityOfTheFollowingNotes) {
  Player p;
  p.add(0, 2, note(1, 0, 60));
  p.add(0, 2,
        ScoreEvent{
            .Kind = EventKind::Expression, .Beat = 2, .GlyphChar = store_text_string(p.t.app.score, "(mf)")});
  p.add(0, 2, note(2, 0, 62));
  // As the last event of a bar it still changes the velocity of the next bar.
  p.add(0, 2,
        ScoreEvent{
            .Kind = EventKind::Expression, .Beat = 3, .GlyphChar = store_text_string(p.t.app.score, "ff")});
  p.add(0, 3, note(1, 0, 64));
  const std::vector<Sent> ons = of_kind(p.play(), 0x90);
  ASSERT_EQ(ons.size(), 3u);
  EXPECT_EQ(ons[0].message, note_on(0, 60, 75));
  EXPECT_EQ(ons[1].message, note_on(0, 62, 70));
  EXPECT_EQ(ons[2].message, note_on(0, 64, 90));
}

// With the current stave switched off nothing at all is sent, not even a program change, although
// the other stave could sound. The window and its button must come back in that case too.
TEST(ScorePlayback, OnlyTheCurrentStaveSoundsWithoutCombineStaves) {
  for (int channel : {0, kChannelOff}) {
    Player p(2);
    p.t.app.settings.Combine_Staves_On = false;
    p.t.app.reg.Current_Stave = 1;
    p.t.app.doc.Stave_Table(1, StaveColumn::Channel) = static_cast<int16_t>(channel);
    p.add(0, 2, note(1, 0, 60));
    p.add(1, 2, note(1, 0, 48));
    const std::vector<Sent> sent = p.play();
    if (channel == kChannelOff) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(of_kind(sent, 0x90).size(), 1u);
      EXPECT_EQ(value_of(of_kind(sent, 0x90)[0].message), 48);
    }
    EXPECT_TRUE(p.t.app.main_frame.enabled());
    EXPECT_TRUE(p.t.app.main_frame.play_button.enabled());
  }
}

// From bar 1 to bar 3 is two bars of 2 s, hence 4 s between the notes.
TEST(ScorePlayback, EmptyBarsBetweenNotesAreSilenceAndTrailingOnesTakeNoTime) {
  Player p;
  p.add(0, 1, note(1, 0, 60));
  p.add(0, 3, note(1, 0, 62));
  const std::vector<Sent> ons = of_kind(p.play(), 0x90);
  ASSERT_EQ(ons.size(), 2u);
  // The silent bar 2 must count in full, since a skipped one would leave only 2 s here.
  EXPECT_NEAR(ons[1].at - ons[0].at, 4.0, 2 * kMicro);
  // The drain ends a tick after the last note-off; the empty bars after it add nothing.
  EXPECT_LT(p.now(), ons[1].at + 0.4 + 3 * tick_seconds(120, 4));
}

// A zero would give a beat no usable length. Bar 2 takes over 120 from bar 1 instead, so its beats
// stay 0.5 s apart, the tempo box shows 120 and no message appears.
TEST(ScorePlayback, ABarTempoOfZeroPlaysAtTheTempoBefore) {
  Player p;
  p.t.app.score.Bar_Table(2).Tempo = 0;
  p.add(0, 2, note(1, 0, 60));
  p.add(0, 2, note(2, 0, 62));
  const std::vector<Sent> ons = of_kind(p.play(), 0x90);
  ASSERT_EQ(ons.size(), 2u);
  EXPECT_NEAR(ons[0].at, 2.0, 2 * kMicro);
  EXPECT_NEAR(ons[1].at - ons[0].at, 0.5, 2 * kMicro);
  EXPECT_EQ(p.t.app.main_frame.tempo_box.text(), "120");
  EXPECT_TRUE(p.t.dialogs.messages().empty());
}

// The beat-zero note is added last, so its coming out first shows that the order is by time and
// not by insertion.
TEST(ScorePlayback, AnEventAtBeatZeroPlaysOnceFirst) {
  Player p;
  p.add(0, 2, note(2, 0, 62));
  p.add(0, 2, note(0, 0, 60));
  const std::vector<Sent> ons = of_kind(p.play(), 0x90);
  ASSERT_EQ(ons.size(), 2u);
  EXPECT_EQ(value_of(ons[0].message), 60);
  EXPECT_EQ(value_of(ons[1].message), 62);
}

// Hundredths are cut off, not rounded, so 59.999 does not turn into a full minute. Times in the
// lead show zero, and the minutes start again after 99: 6001.5 s is 100 minutes and 1.5 s, shown
// as 00:01:50.
TEST(ScorePlayback, TheClockShowsMinutesSecondsAndHundredths) {
  struct Case {
    double seconds;
    const char* caption;
  };
  const Case cases[] = {{-0.05, "00:00:00"},
                        {0, "00:00:00"},
                        {75.456, "01:15:45"},
                        {59.999, "00:59:99"},
                        {6000 + 1.5, "00:01:50"}};
  for (const Case& c : cases) EXPECT_EQ(clock_caption(c.seconds), c.caption) << c.seconds;
}

TEST(ScorePlayback, TheStopWindowShowsTheClockWhilePlayingAndGoesAtTheEnd) {
  for (bool clock : {true, false}) {
    Player p;
    p.t.app.settings.Clock_Enabled = clock;
    p.add(0, 3, note(1, 0, 60));
    std::vector<std::string> captions;
    bool shown = true;
    // Gathers over all yields, so the window being hidden even once leaves `shown` false.
    p.on_yield = [&] {
      captions.push_back(p.t.app.stop_window.clock_label.caption());
      shown = shown && p.t.app.stop_window.visible();
    };
    p.play();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(p.t.app.stop_window.visible());
    EXPECT_EQ(captions.front(), "00:00:00");
    // With the clock switched off the caption for one second must not turn up; with it on, it
    // must.
    EXPECT_EQ(std::find(captions.begin(), captions.end(), clock_caption(1.0)) != captions.end(), clock);
  }
}

// Each caption of the clock reaches a screen reader: it moves on a few times a second of
// playback, not at every tick.
TEST(ScorePlayback, TheClockChangesAFewTimesASecond) {
  Player p;
  // A note in bar 4 starts at 6 s, which makes the run long enough to measure a rate.
  p.add(0, 4, note(1, 0, 60));
  int changes = 0;
  const int token = p.t.app.stop_window.clock_label.subscribe([&](const ui::Control&) { ++changes; });
  p.play();
  p.t.app.stop_window.clock_label.unsubscribe(token);
  const double seconds = p.now();
  ASSERT_GT(seconds, 5.0);
  // An update at every tick would make 128 changes a second at this tempo, far over the limit of
  // about four.
  EXPECT_LE(changes, 4 * seconds + 2);
  EXPECT_GE(changes, 2 * seconds);
}

// Stop is pressed from inside a yield, while Play_Click is still running. Playback then has to
// send the note-off and leave without waiting for the note, the rest of the page or the next page.
TEST(ScorePlayback, StopEndsPlaybackAtOnceAndSilencesEveryNote) {
  Player p(1, 1);
  p.t.app.reg.Current_Page = 0;
  // A long note in bar 2, then more to come that never plays.
  p.add(0, 2, note(1, 0, 60, 16));
  p.add(0, 3, note(1, 0, 62));
  p.add(0, 1, note(1, 0, 64), 1);
  double stopped_at = -1;
  p.on_yield = [&] {
    // Bar 2 starts at 2 s and its note lasts 4 s, so at 2.25 s it is well under way. The check on
    // stopped_at makes the click happen once.
    if (stopped_at < 0 && p.now() >= 2.25) {
      stopped_at = p.now();
      p.t.app.stop_window.stop_button.click();
    }
  };
  const std::vector<Sent> sent = p.play();
  ASSERT_GE(stopped_at, 0);
  const std::vector<Sent> ons = of_kind(sent, 0x90);
  ASSERT_EQ(ons.size(), 1u);
  const Sent* off = off_for(sent, ons[0]);
  ASSERT_NE(off, nullptr);
  EXPECT_NEAR(off->at, stopped_at, 2 * kMicro);
  // The clock standing where Stop was pressed shows that no further sleep followed.
  EXPECT_NEAR(p.now(), stopped_at, 2 * kMicro);
  EXPECT_EQ(p.t.app.reg.Current_Page, 0);
  EXPECT_TRUE(p.t.app.main_frame.play_button.enabled());
  EXPECT_TRUE(p.t.app.main_frame.enabled());
  EXPECT_FALSE(p.t.app.stop_window.stop_button.enabled());
  EXPECT_FALSE(p.t.app.stop_window.visible());
  EXPECT_FALSE(p.t.app.midi_state.Playing);
}

TEST(ScorePlayback, PlayIsNeverEnteredTwice) {
  Player p;
  p.add(0, 2, note(1, 0, 60));
  int presses = 0;
  p.on_yield = [&] {
    // The limit of three keeps the recursion finite if a press were ever to start a second run
    // inside the first.
    if (presses++ < 3) p.t.app.main_frame.play_button.click();
  };
  const std::vector<Sent> sent = p.play();
  // A second run would send its own program change, so a single one shows that the extra presses
  // started nothing.
  EXPECT_EQ(of_kind(sent, 0xC0).size(), 1u);
  EXPECT_EQ(of_kind(sent, 0x90).size(), 1u);
}

TEST(ScorePlayback, WithOutputOffPlayDoesNothingAndStaysDisabled) {
  Player p;
  p.t.app.midi_state.Midi_Enabled = 0;
  p.add(0, 2, note(1, 0, 60));
  EXPECT_TRUE(p.play().empty());
  EXPECT_FALSE(p.t.app.main_frame.play_button.enabled());
  EXPECT_FALSE(p.t.app.stop_window.visible());
  EXPECT_TRUE(p.t.app.main_frame.enabled());
}

// Current_Bar is 3 to show that it is ignored: playback begins at bar 1 of page 1, and the note on
// page 0 stays silent.
TEST(ScorePlayback, PlayingStartsAtBarOneOfTheCurrentPageAndLinksEachBar) {
  for (bool follow : {false, true}) {
    SCOPED_TRACE(follow ? "following" : "not following");
    Player p(1, 2);
    p.t.app.settings.Follow_Playback = follow;
    p.t.app.reg.Current_Page = 1;
    p.t.app.reg.Current_Bar = 3;
    p.add(0, 1, note(1, 0, 60), 0);
    p.add(0, 1, note(1, 0, 62), 1);
    p.add(0, 2, note(1, 0, 64), 1);
    p.add(0, 1, note(1, 0, 65), 2);
    const std::vector<Sent> ons = of_kind(p.play(), 0x90);
    ASSERT_EQ(ons.size(), 3u);
    EXPECT_EQ(value_of(ons[0].message), 62);
    // Bars with no events are not linked, so bars 3 and 4 of the page are missing between 2 and
    // the next page's 1.
    EXPECT_EQ(p.link_bars, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(p.t.app.reg.Current_Page, follow ? 2 : 1);
    const std::vector<int16_t>& redraws = p.t.app.notation_window.page_redraws();
    EXPECT_EQ(std::count(redraws.begin(), redraws.end(), 1) > 0, follow);
    EXPECT_EQ(std::count(redraws.begin(), redraws.end(), 2) > 0, follow);
  }
}

// Played to its end with the page following, playback leaves the page where the music ended
// shown, not the empty pages after it, so that Play sounds again from there. From a page with
// nothing to play to the end, Play says so and gives its button back.
TEST(ScorePlayback, ItEndsOnThePageOfItsLastNoteAndSaysWhenThereIsNothingToPlay) {
  Player p(1, 3);
  p.t.app.settings.Follow_Playback = true;
  // The pages are drawn as playback follows them.
  test::load_note_names(p.t.app);
  p.t.app.edit_ports.Notation_DefineStaves();
  p.add(0, 1, note(1, 0, 60), 0);
  p.add(0, 2, note(1, 0, 62), 1);  // pages 2 and 3 hold nothing
  // The runs share one Player and go in this order, the second starting on the page where the
  // first ended.
  struct Run {
    int16_t from_page;
    std::vector<int> sounded;
    int16_t page_after;
    const char* message;
  };
  const Run runs[] = {
      {0, {60, 62}, 1, nullptr},
      {1, {62}, 1, nullptr},  // again, from where the last one left the view
      {2, {}, 2, "There is nothing to play from page 3 to the end of the score."},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.from_page);
    // Both lists are emptied because play() returns everything recorded since the Player was made.
    p.t.fakes.midi.messages.clear();
    p.t.fakes.midi.sent_at.clear();
    p.t.dialogs.forget();
    p.t.app.reg.Current_Page = r.from_page;
    std::vector<int> sounded;
    for (const Sent& on : of_kind(p.play(), 0x90)) sounded.push_back(value_of(on.message));
    EXPECT_EQ(sounded, r.sounded);
    EXPECT_EQ(p.t.app.reg.Current_Page, r.page_after);
    // The redraw list is not cleared between runs, so its last entry means something only when
    // this run played.
    if (!r.sounded.empty()) {
      EXPECT_EQ(p.t.app.notation_window.page_redraws().back(), r.page_after) << "the page shown";
    }
    EXPECT_EQ(p.t.dialogs.messages(),
              r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{});
    EXPECT_TRUE(p.t.app.main_frame.play_button.enabled());
    EXPECT_TRUE(p.t.app.main_frame.enabled());
    EXPECT_FALSE(p.t.app.stop_window.stop_button.enabled());
  }
}

TEST(ScorePlayback, TheCursorStandsAtEachNoteOnItsSystemLineAndGoesAtThePagesEnd) {
  Player p(2);
  p.t.app.settings.Follow_Playback = true;
  // Two staves a system line, two system lines a page: bars 1-2 on pictures 0-1, 3-4 on 2-3.
  p.t.app.edit_ports.Notation_DefineStaves();
  ASSERT_EQ(p.t.app.notation_draw.Stave_Pictures, 4);
  struct Played {
    int bar;
    double beat;
    std::vector<int> lines;
  };
  // Beat 2.5 is beat 2 at tick 32 of 64. The lines belong to all staves of the system, whichever
  // stave has the note.
  const Played notes[] = {{2, 2.5, {0, 1}}, {3, 1, {2, 3}}};
  p.add(0, 2, note(2, 32, 60));
  p.add(1, 3, note(1, 0, 48));
  // One more, so that the cursor of the note before is seen while this one waits.
  p.add(0, 4, note(1, 0, 50));
  struct Seen {
    std::vector<int> lines;
    double x = 0;
  };
  std::vector<Seen> seen;
  size_t messages = 0;
  p.on_yield = [&] {
    const std::vector<uint32_t>& sent = p.t.fakes.midi.messages;
    // Most yields come while playback waits and bring no new message. Only the first one after a
    // note-on is recorded, when the cursor has just been placed.
    if (sent.size() == messages) return;
    messages = sent.size();
    if ((sent.back() & 0xF0) != 0x90) return;
    Seen now;
    p.t.app.notation_window.playback_cursors.for_each([&](int i, ui::Line& line) {
      if (!line.visible()) return;
      now.lines.push_back(i);
      now.x = line.ends().X1;
    });
    seen.push_back(now);
  };
  p.play();
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < std::size(notes); ++i) {
    EXPECT_EQ(seen[i].lines, notes[i].lines);
    // The bar's place on its picture, then the beats into it.
    p.t.app.reg.Current_Page = 0;
    // Loads the bar's position into the layout registers, which the lines below read, so it must
    // come first and with the page already set.
    Notation_Get_BarOs(p.t.app.model_context(), 0, static_cast<int16_t>(notes[i].bar));
    const LayoutRegisters& l = p.t.app.layout;
    const double beat = Notation_Beat_Width(p.t.app.layout, 4, 4);
    EXPECT_NEAR(seen[i].x, l.Bar_Left + l.Bar_Left_Room + (notes[i].beat - 1) * beat, 1e-9);
  }
  p.t.app.notation_window.playback_cursors.for_each(
      [](int, ui::Line& line) { EXPECT_FALSE(line.visible()); });
}

// What one playback did: the messages and when they went, the bars the braille was linked to, and
// the cursor lines and place seen at each note.
struct Performance {
  std::vector<uint32_t> messages;
  std::vector<int64_t> sent_at;
  std::vector<int> link_bars;
  std::vector<std::vector<int>> cursor_lines;
  std::vector<double> cursor_x;
  bool operator==(const Performance&) const = default;
};

// Plays two pages with Follow Playback on, a bar of 3/4 at 90 among bars of 4/4 at 120, and
// `meanwhile` run at every yield, after the cursor is read.
Performance perform(const std::function<void(Application&)>& meanwhile) {
  Player p(1, 1);
  p.t.app.settings.Follow_Playback = true;
  p.t.app.edit_ports.Notation_DefineStaves();
  p.t.app.score.Bar_Table(3).TimeSig = time_sig_word(3, 4);
  p.t.app.score.Bar_Table(3).Tempo = 90;
  p.add(0, 2, note(1, 0, 60));
  p.add(0, 2, note(2, 32, 62, 8, EventFlags::Staccato));
  p.add(0, 3, note(1, 0, 64, 12));
  p.add(0, 4, note(2, 0, 67));
  p.add(0, 1, note(1, 16, 65), 1);
  Performance out;
  size_t messages = 0;
  p.on_yield = [&] {
    const std::vector<uint32_t>& sent = p.t.fakes.midi.messages;
    if (sent.size() != messages && (sent.back() & 0xF0) == 0x90) {
      std::vector<int> lines;
      double x = 0;
      p.t.app.notation_window.playback_cursors.for_each([&](int i, ui::Line& line) {
        if (!line.visible()) return;
        lines.push_back(i);
        x = line.ends().X1;
      });
      out.cursor_lines.push_back(lines);
      out.cursor_x.push_back(x);
    }
    // Updated at every yield, so that a note-on is not recorded twice and a note-off does not
    // trigger a reading.
    messages = sent.size();
    // Running last, it cannot change the cursor just recorded, only what playback does next.
    meanwhile(p.t.app);
  };
  p.play();
  out.messages = p.t.fakes.midi.messages;
  out.sent_at = p.t.fakes.midi.sent_at;
  out.link_bars = p.link_bars;
  return out;
}

// Runs the piece once untouched and then again with one group of shared registers overwritten at
// every yield. Playback must keep its own copies of what it needs across a yield, or the runs
// differ.
TEST(ScorePlayback, WhatTheWindowsWriteWhilePlaybackYieldsChangesNothingPlayed) {
  // The reference run is checked first, because two runs that both played nothing would also
  // compare equal.
  const Performance undisturbed = perform([](Application&) {});
  ASSERT_EQ(std::count_if(undisturbed.messages.begin(), undisturbed.messages.end(),
                          [](uint32_t m) { return (m & 0xF0) == 0x90; }),
            5);
  ASSERT_EQ(undisturbed.cursor_lines.size(), 5u);
  ASSERT_EQ(undisturbed.link_bars, (std::vector<int>{2, 3, 4, 1}));

  // Drawing a bar, editing an event or redrawing a page loads these registers for its own work.
  struct Case {
    const char* name;
    std::function<void(Application&)> meanwhile;
  };
  const Case cases[] = {
      {"the drawn event",
       [](Application& app) {
         app.reg.drawn.Kind = EventKind::Rest;
         app.reg.drawn.Beat = 4;
         app.reg.drawn.Ticks = 17;
         app.reg.drawn.Value = 30;
         app.reg.drawn.Duration = 16;
         app.reg.drawn.Flags = EventFlags::Staccato;
       }},
      {"the bar and the stave picture",
       [](Application& app) {
         app.reg.Draw_Bar = 7;
         app.reg.Draw_Line = 1;
       }},
      {"the time signature and the tempo",
       [](Application& app) {
         // If playback read these back, a tempo of 40 in place of 120 would make each beat three
         // times as long and move every later send time.
         app.layout.Time_Sig_Num = 7;
         app.layout.Time_Sig_Den = 8;
         app.settings.Score_Tempo = 40;
       }},
      {"the bar's place on its picture",
       [](Application& app) {
         app.layout.Bar_Left = 5;
         app.layout.Bar_Left_Room = 300;
         app.layout.Beat_Width = 11;
         app.notation_draw.Tick_Width = 3;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Performance disturbed = perform(c.meanwhile);
    EXPECT_EQ(disturbed.messages, undisturbed.messages);
    EXPECT_EQ(disturbed.sent_at, undisturbed.sent_at);
    EXPECT_EQ(disturbed.link_bars, undisturbed.link_bars);
    EXPECT_EQ(disturbed.cursor_lines, undisturbed.cursor_lines);
    // Compared with no tolerance, since both runs do the same arithmetic and must reach identical
    // positions.
    EXPECT_EQ(disturbed.cursor_x, undisturbed.cursor_x);
  }
}

}  // namespace
}  // namespace vellora
