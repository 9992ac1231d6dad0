#include "score/event_fitting.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/error_box.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

using Placed = std::tuple<int, int, int, int>;  // kind, beat, tick, event id

ScoreEvent event(int16_t kind, int beat, int tick, float duration = 0, int32_t flags = 0) {
  return ScoreEvent{
      .Kind = kind, .Beat = static_cast<int16_t>(beat), .Ticks = tick, .Duration = duration, .Flags = flags};
}
ScoreEvent note(int beat, int tick, float duration) { return event(EventKind::Note, beat, tick, duration); }

// Bar 3 of stave 0: an odd bar at a line start in C major and 4/4, so its note area starts at 135 and
// is 525 wide; a crotchet beat is 131.25 wide.
class Fitting : public ::testing::Test {
 protected:
  static constexpr int kBar = 3;
  // The entered event's x, as the caller hands it to the fitting.
  float entry_x = 0;

  void SetUp() override { test::make_empty_score(t.score, 1, 20); }

  void time(int num, int den) {
    t.layout.Time_Sig_Num = static_cast<int16_t>(num);
    t.layout.Time_Sig_Den = static_cast<int16_t>(den);
  }
  void fill(const std::vector<ScoreEvent>& events, int stave = 0) {
    for (const ScoreEvent& e : events) test::add_event(t.score, 0, stave, kBar, e);
  }
  // What the Insert-mode caller does: raise the bar's count, keep the new slot free, then fit the
  // event clicked at x with the click's beat and 64th.
  void enter(int16_t kind, float code, float x, int click_beat = 9, int click_tick = 9, int line = 0) {
    reg.Current_Page = 0;
    reg.Current_Line = static_cast<int16_t>(line);
    reg.Current_Stave = 0;  // fitting finds the stave itself
    reg.Current_Bar = kBar;
    reg.pending.Kind = kind;
    t.tool.Duration_Code = code;
    entry_x = x;
    reg.pending.Beat = static_cast<int16_t>(click_beat);
    reg.pending.Ticks = click_tick;
    const int16_t count = ++score.count(0, line % score.Staves_Per_System, kBar);
    Grow_Event_Slots(score, count);
    reg.Cur_Bar_Count = count;
    Correct_Event_Position(t.context(), entry_x);
  }
  std::vector<Placed> bar(int stave = 0) const {
    std::vector<Placed> placed;
    const int count = score.count(0, stave, kBar);
    for (int i = 1; i <= count; ++i) {
      const ScoreEvent& e = score.event(0, stave, kBar, i);
      placed.emplace_back(e.Kind, e.Beat, e.Ticks, e.EventId);
    }
    return placed;
  }
  // The bar's events after slot s, which the insertion opened for the new event.
  std::vector<Placed> after_slot(int s) const {
    const std::vector<Placed> all = bar();
    return std::vector<Placed>(all.begin() + s, all.end());
  }
  // The bar as it was, with the new event's slot still free at its end.
  static std::vector<Placed> unchanged(std::vector<Placed> before) {
    before.emplace_back(0, 0, 0, 0);
    return before;
  }
  std::tuple<int, int> cursor() const { return {reg.pending.Beat, reg.pending.Ticks}; }

  test::TestModel t;
  Registers& reg = t.reg;
  ScoreTables& score = t.score;
};

const std::vector<ScoreEvent> kThreeCrotchets = {note(1, 0, 10), note(2, 0, 10), note(3, 0, 10)};

TEST_F(Fitting, AQuaverClickedBetweenCrotchetsOpensItsSlotAndPushesTheRestLater) {
  fill(kThreeCrotchets);  // drawn at x 135, 266.25, 397.5
  enter(EventKind::Note, DurationCode::Quav, 200);
  EXPECT_EQ(reg.Cur_Bar_Count, 2);
  EXPECT_EQ(cursor(), std::make_tuple(2, 0));
  EXPECT_EQ(reg.pending.Kind, EventKind::Note);
  EXPECT_EQ(bar()[0], Placed(1, 1, 0, 1));
  EXPECT_EQ(after_slot(2), (std::vector<Placed>{{1, 2, 32, 2}, {1, 3, 32, 3}}));
  EXPECT_EQ(t.layout.Bar_Left + t.layout.Bar_Left_Room, 135);
  EXPECT_EQ(t.layout.Beat_Width, 131.25);
  EXPECT_EQ(t.dialogs.beeps(), 0);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(Fitting, AClickRightOfTheLastEventsStartAppends) {
  fill(kThreeCrotchets);
  const std::vector<Placed> before = bar();
  enter(EventKind::Note, DurationCode::Quav, 420);
  EXPECT_EQ(reg.Cur_Bar_Count, 4);
  EXPECT_EQ(cursor(), std::make_tuple(4, 0));
  EXPECT_EQ(bar(), unchanged(before));
}

TEST_F(Fitting, AClickExactlyAtTheLastEventsStartGoesBeforeIt) {
  fill(kThreeCrotchets);
  enter(EventKind::Note, DurationCode::Quav, 397.5);
  EXPECT_EQ(reg.Cur_Bar_Count, 3);
  EXPECT_EQ(cursor(), std::make_tuple(3, 0));
  EXPECT_EQ(after_slot(3), (std::vector<Placed>{{1, 3, 32, 3}}));
}

TEST_F(Fitting, AClickOnTheSignsCountsAsJustBeforeTheNoteArea) {
  fill(kThreeCrotchets);
  enter(EventKind::Note, DurationCode::Quav, 60);
  EXPECT_EQ(entry_x, 134);
  EXPECT_EQ(reg.Cur_Bar_Count, 1);
  EXPECT_EQ(cursor(), std::make_tuple(1, 0));
  EXPECT_EQ(after_slot(1), (std::vector<Placed>{{1, 1, 32, 1}, {1, 2, 32, 2}, {1, 3, 32, 3}}));
}

TEST_F(Fitting, ARestInAnEmptyBarStartsIt) {
  enter(EventKind::Rest, DurationCode::Minim, 500, 3, 10);
  EXPECT_EQ(reg.Cur_Bar_Count, 1);
  EXPECT_EQ(cursor(), std::make_tuple(1, 0));
  EXPECT_EQ(entry_x, 500);
}

// Appended after the durations in the bar, or overflowing it: 4/4 and 3/4, alla breve, compound and
// irregular times, and dotted values with one, two and three dots.
TEST_F(Fitting, AppendsAfterTheDurationsOrOverflows) {
  struct Case {
    int num, den;
    std::vector<float> existing;
    float code;
    bool overflow;
    int beat, tick;
  };
  const Case cases[] = {
      {4, 4, {}, 10, false, 1, 0},
      {4, 4, {10, 10, 10}, 10, false, 4, 0},  // 262.5 fills a capacity of 262 exactly
      {4, 4, {10, 10, 10, 10}, 10, true, 9, 9},
      {4, 4, {11, 9}, 8, false, 3, 16},
      {4, 4, {11.5}, 8, false, 2, 48},
      {4, 4, {11.75, 3.75}, 8, false, 3, 0},  // 2.9921875 beats: a 64th of 63.5 becomes the next beat
      {4, 4, {13.75}, 2, false, 4, 48},
      {4, 4, {13.75}, 8, true, 9, 9},
      {3, 4, {12}, 10, false, 3, 0},
      {3, 4, {12, 10}, 8, true, 9, 9},
      {2, 2, {12}, 10, false, 3, 0},
      {2, 2, {14}, 2, true, 9, 9},
      {6, 8, {8}, 8, false, 1, 21},
      {6, 8, {11}, 8, false, 2, 0},
      {6, 8, {11, 8, 8}, 8, false, 2, 43},
      {6, 8, {11, 11}, 8, true, 9, 9},
      {3, 8, {8, 8}, 8, false, 1, 43},
      {3, 8, {8, 8, 8}, 8, true, 9, 9},
      {5, 8, {9}, 8, false, 1, 32},
      {9, 16, {9, 9, 9}, 6, true, 9, 9},
      {12, 32, {9}, 4, false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den) + " + " + std::to_string(c.code));
    test::make_empty_score(t.score, 1, 20);
    t.dialogs.forget();
    time(c.num, c.den);
    std::vector<ScoreEvent> existing;
    for (const float code : c.existing) existing.push_back(note(1, 0, code));  // times play no part
    fill(existing);
    enter(EventKind::Note, c.code, 640);
    EXPECT_EQ(reg.pending.Kind, c.overflow ? EventKind::Overflow : EventKind::Note);
    EXPECT_EQ(t.dialogs.beeps(), c.overflow ? 1 : 0);
    EXPECT_EQ(cursor(), std::make_tuple(c.beat, c.tick));
    EXPECT_EQ(reg.Cur_Bar_Count, static_cast<int>(c.existing.size()) + 1);
  }
}

TEST_F(Fitting, AnOverflowingNoteKeepsTheClickAndMovesNothing) {
  fill({note(1, 0, 10), note(2, 0, 10), note(3, 0, 10), note(4, 0, 10)});
  const std::vector<Placed> before = bar();
  enter(EventKind::Note, DurationCode::SDSQuav, 200, 1, 32);  // the events right of the click count too
  EXPECT_EQ(reg.pending.Kind, EventKind::Overflow);
  EXPECT_EQ(t.dialogs.beeps(), 1);
  EXPECT_EQ(cursor(), std::make_tuple(1, 32));
  EXPECT_EQ(reg.Cur_Bar_Count, 5);
  EXPECT_EQ(bar(), unchanged(before));
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(Fitting, TheHighlightedNoteTakesUpTimeLikeAnyNote) {
  const int16_t highlighted = EventKind::Note | KindHighlight;
  fill({note(1, 0, 10), note(2, 0, 10), event(highlighted, 3, 0, 10)});
  enter(EventKind::Note, DurationCode::Crot, 600);
  EXPECT_EQ(cursor(), std::make_tuple(4, 0));

  test::make_empty_score(t.score, 1, 20);
  fill({note(1, 0, 10), note(2, 0, 10), note(3, 0, 10), event(highlighted, 4, 0, 10)});
  enter(EventKind::Note, DurationCode::Crot, 600);
  EXPECT_EQ(reg.pending.Kind, EventKind::Overflow);
}

TEST_F(Fitting, ATupletTakesUpItsSpanAndItsMembersNothingMore) {
  const int32_t member = EventFlags::TupletMember;
  fill({event(EventKind::Tuplet, 1, 0, DurationCode::Crot), event(EventKind::Note, 1, 0, 8, member),
        event(EventKind::Note, 1, 21, 8, member), event(EventKind::Note, 1, 43, 8, member)});
  enter(EventKind::Note, DurationCode::Crot, 600);
  EXPECT_EQ(cursor(), std::make_tuple(2, 0));
}

TEST_F(Fitting, ACrotchetIn68ShiftsByAFractionAndCarriesIntoTheNextBeat) {
  time(6, 8);
  fill({note(1, 0, 8), note(1, 21, 8)});
  enter(EventKind::Note, DurationCode::Crot, 100);
  EXPECT_EQ(reg.Cur_Bar_Count, 1);
  // 42.666... 64ths later: tick 21 goes to 63.666..., which is the next beat, never tick 64.
  EXPECT_EQ(after_slot(1), (std::vector<Placed>{{1, 1, 43, 1}, {1, 2, 0, 2}}));
}

// Notes, rests and tuplet marks follow an insertion in time, highlighted or not (a tuplet mark
// stays with the notes of its group); every other event only moves up a slot. Each case's event
// stands at beat 2 after a crotchet, and a quaver is entered before both.
TEST_F(Fitting, OnlyNotesRestsAndTupletMarksAreRetimed) {
  using namespace EventKind;
  const std::vector<int16_t> retimed = {Note, Rest, Tuplet};
  const std::vector<int16_t> kept = {BarLine,          Clef,          TimeSig,    KeySig,       Overflow,
                                     AddedNote,        Volta,         Crescendo,  Decrescendo,  Expression,
                                     Fingering,        RehearsalMark, ClefChange, TieSlurStart, TieSlurEnd,
                                     SpanContinuation, PageMark,      SystemMark};
  for (const auto& [kinds, shift] : {std::pair{retimed, 32}, std::pair{kept, 0}}) {
    for (const int16_t plain : kinds) {
      for (const int16_t kind : {plain, static_cast<int16_t>(plain | KindHighlight)}) {
        SCOPED_TRACE(kind);
        test::make_empty_score(t.score, 1, 20);
        fill({note(1, 0, 10), event(kind, 2, 0)});
        enter(Note, DurationCode::Quav, 100);
        EXPECT_EQ(reg.Cur_Bar_Count, 1);
        EXPECT_EQ(after_slot(1), (std::vector<Placed>{{1, 1, 32, 1}, {kind, 2, shift, 2}}));
      }
    }
  }
}

// A chord's notes stand before its base note and go with it: a run of chord notes is re-timed when
// the first event after it is a note, or when it ends the bar.
TEST_F(Fitting, ChordNotesFollowTheNoteAfterTheirRun) {
  const int16_t chord = EventKind::ChordNote;
  const int16_t h = KindHighlight;
  struct Case {
    const char* what;
    std::vector<int16_t> kinds;  // all at beat 2
    std::vector<bool> retimed;
  };
  const Case cases[] = {
      {"run before a note", {chord, chord, EventKind::Note}, {true, true, true}},
      {"run before a rest", {chord, EventKind::Rest}, {false, true}},
      {"run before an added note", {chord, EventKind::AddedNote}, {false, false}},
      {"run before an overflow note", {chord, EventKind::Overflow}, {false, false}},
      {"run ending the bar", {EventKind::Note, chord, chord}, {true, true, true}},
      {"run before the highlighted note", {chord, int16_t(EventKind::Note | h)}, {true, true}},
      {"highlighted chord note in the run", {chord, int16_t(chord | h), EventKind::Note}, {true, true, true}},
      {"run before a bar line", {chord, EventKind::BarLine}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::make_empty_score(t.score, 1, 20);
    std::vector<ScoreEvent> events = {note(1, 0, 10)};
    for (const int16_t kind : c.kinds) events.push_back(event(kind, 2, 0, 10));
    fill(events);
    enter(EventKind::Note, DurationCode::Quav, 100);
    std::vector<Placed> expected = {{1, 1, 32, 1}};
    for (size_t i = 0; i < c.kinds.size(); ++i)
      expected.emplace_back(c.kinds[i], 2, c.retimed[i] ? 32 : 0, static_cast<int>(i) + 2);
    EXPECT_EQ(after_slot(1), expected);
  }
}

TEST_F(Fitting, AClefGoesBeforeTheFirstEventRightOfItAndMovesNoEventInTime) {
  fill(kThreeCrotchets);
  enter(EventKind::Clef, DurationCode::None, 300, 2, 22);
  EXPECT_EQ(reg.Cur_Bar_Count, 3);
  EXPECT_EQ(cursor(), std::make_tuple(2, 22)) << "the caller's position";
  EXPECT_EQ(after_slot(3), (std::vector<Placed>{{1, 3, 0, 3}}));

  // Left of the note area it is appended: the adjusted x lies right of where the click was.
  test::make_empty_score(t.score, 1, 20);
  fill(kThreeCrotchets);
  enter(EventKind::Clef, DurationCode::None, 50);
  EXPECT_EQ(entry_x, 134);
  EXPECT_EQ(reg.Cur_Bar_Count, 4);

  // Just left of the note area the adjusted x is still at or before the click: before every event.
  test::make_empty_score(t.score, 1, 20);
  fill(kThreeCrotchets);
  enter(EventKind::Clef, DurationCode::None, 134.5);
  EXPECT_EQ(reg.Cur_Bar_Count, 1);
  EXPECT_EQ(after_slot(1), (std::vector<Placed>{{1, 1, 0, 1}, {1, 2, 0, 2}, {1, 3, 0, 3}}));
}

TEST_F(Fitting, SignsAtTheBarStartTakeNoTime) {
  // Bar 1 opens with the clef, key and time signature, whose Duration fields hold no duration.
  reg.Current_Page = 0;
  reg.Current_Line = 0;
  reg.Current_Bar = 1;
  reg.pending.Kind = EventKind::Note;
  t.tool.Duration_Code = DurationCode::Crot;
  entry_x = 300;
  const int16_t count = ++score.count(0, 0, 1);
  Grow_Event_Slots(score, count);
  reg.Cur_Bar_Count = count;
  Correct_Event_Position(t.context(), entry_x);
  EXPECT_EQ(reg.Cur_Bar_Count, 4);
  EXPECT_EQ(cursor(), std::make_tuple(1, 0));
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(Fitting, TheStaveIsThatOfTheCursorsPicture) {
  test::make_empty_score(t.score, 2, 20);
  fill({note(1, 0, 12)}, 1);
  enter(EventKind::Note, DurationCode::Crot, 600, 9, 9, 3);
  EXPECT_EQ(reg.Current_Stave, 1);
  EXPECT_EQ(cursor(), std::make_tuple(3, 0));
}

TEST_F(Fitting, ABarThatCannotBeMeasuredIsReportedAndLeftAlone) {
  struct Case {
    int num, den, failure;
  };
  for (const Case c : {Case{0, 4, 11}, Case{-4, 4, 5}, Case{4, 0, 5}}) {
    SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
    test::make_empty_score(t.score, 1, 20);
    t.dialogs.forget();
    time(c.num, c.den);
    fill(kThreeCrotchets);
    const std::vector<Placed> before = bar();
    enter(EventKind::Note, DurationCode::Crot, 200, 2, 5);
    EXPECT_EQ(t.dialogs.messages(),
              std::vector<std::string>{error_box_text("Correct_Event_Position", c.failure)});
    EXPECT_EQ(reg.pending.Kind, EventKind::Note);
    EXPECT_EQ(reg.Cur_Bar_Count, 4);
    EXPECT_EQ(cursor(), std::make_tuple(2, 5));
    EXPECT_EQ(bar(), unchanged(before));
    EXPECT_EQ(t.dialogs.beeps(), 0);
  }
}

}  // namespace
}  // namespace vellora
