// Gathering the playback events and putting each bar into playing order.

#include "playback/play_gathering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/play_order.h"
#include "score/score_document.h"
#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

// Builds a note as the ordering sees it. The part travels in Flags, and the code is the duration
// code that ties add to.
ScoreEvent gathered_note(int16_t beat, int32_t tick, int32_t value, float code = 10, int part = 0,
                         int16_t accidental = 0) {
  return ScoreEvent{.Kind = EventKind::Note,
                    .Beat = beat,
                    .Ticks = tick,
                    .Value = value,
                    .Duration = code,
                    .Accidental = accidental,
                    .Flags = part};
}

// Reduces events to their values, which in the ordering cases serve as labels for telling the
// events apart, not as pitches.
std::vector<int32_t> values(const std::vector<ScoreEvent>& events) {
  std::vector<int32_t> out;
  for (const ScoreEvent& e : events) out.push_back(e.Value);
  return out;
}

TEST(PlayOrder, EventsMergeByTimeLowerPartFirstAndEqualTimesInGatheredOrder) {
  struct Case {
    const char* name;
    std::vector<ScoreEvent> gathered;
    std::vector<int32_t> played;
  };
  // Events at beat 0 or below are not sorted among themselves: beat 0 was gathered before beat -1,
  // so 2 comes before 4, and only then beats 1 and 2. At one and the same time the part decides, 2
  // before 1 before 0. Where the part is equal too, the first stave's note stays ahead, which
  // gives 1, 3, 2, 4 for the two staves.
  const Case cases[] = {
      {"no events", {}, {}},
      {"two staves interleave",
       {gathered_note(1, 0, 1), gathered_note(2, 0, 2), gathered_note(1, 0, 3), gathered_note(2, 0, 4)},
       {1, 3, 2, 4}},
      {"lower part, upper part, no part",
       {gathered_note(1, 0, 1, 10, 0), gathered_note(1, 0, 2, 10, 1), gathered_note(1, 0, 3, 10, 2)},
       {3, 2, 1}},
      {"beat 2 tick 63 before beat 3", {gathered_note(3, 0, 1), gathered_note(2, 63, 2)}, {2, 1}},
      // An event at beat 0 or before plays first, each exactly once.
      {"beat 0 and a negative beat",
       {gathered_note(2, 0, 1), gathered_note(0, 0, 2), gathered_note(1, 0, 3), gathered_note(-1, 0, 4)},
       {2, 4, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Midi_MPReorder sorts in place, so it gets a copy and the table stays as written.
    std::vector<ScoreEvent> events = c.gathered;
    Midi_MPReorder(events);
    EXPECT_EQ(values(events), c.played);
  }
}

TEST(PlayGathering, DynamicsTextsBecomeVelocities) {
  struct Case {
    const char* text;
    int velocity;
  };
  // There are three outcomes: a known marking gives its own level, with or without brackets; an
  // empty text, empty brackets or "p m" give 76; and the rest give -1, which no real level can be
  // mistaken for. Capitals matter, as "FF" is not "ff".
  const Case cases[] = {{"pppp", 30}, {"ppp", 35},    {"pp", 40}, {"p", 50},    {"mp", 60},
                        {"mf", 70},   {"f", 80},      {"ff", 90}, {"fff", 110}, {"ffff", 126},
                        {"(mf)", 70}, {"cresc.", 90}, {"", 76},   {"p m", 76},  {"()", 76},
                        {"fp", -1},   {"sfz", -1},    {"FF", -1}, {"dim.", -1}, {"|f", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dynamic_velocity(c.text), c.velocity);
  }
}

// Holds a small score, the stave table and the gathered result together. add() places events on
// page 0, and gather() collects that page from stave first to stave last, both included. Channels
// and events have to be set before gather() runs.
struct Gathered {
  test::TestModel model;
  ScoreDocument doc;
  PlayEvents events;
  FailureScope scope{"test"};
  Gathered(int staves = 2) { test::make_empty_score(model.score, staves, 4 * staves); }
  ScoreEvent& add(int stave, int bar, ScoreEvent e) { return test::add_event(model.score, 0, stave, bar, e); }
  void gather(int first, int last) {
    gather_play_events(GatherContext{model.context(), doc.Stave_Table}, 0, first, last, events, scope);
  }
  const std::vector<ScoreEvent>& bar(int b) { return events.bar(0, b); }
};

TEST(PlayGathering, NotesPlayWithTheirAccidentalOnTheirStavesChannel) {
  Gathered g;
  g.doc.Stave_Table(0, StaveColumn::Channel) = 3;
  g.doc.Stave_Table(1, StaveColumn::Channel) = 9;
  g.add(0, 2, gathered_note(1, 0, 60, 10, 0, AccidentalCode::Sharp));
  g.add(0, 2, gathered_note(2, 0, 60, 10, 0, AccidentalCode::DoubleFlat));
  g.add(1, 2, ScoreEvent{.Kind = EventKind::Rest, .Beat = 1, .Value = RestValue, .Duration = 12});
  g.gather(0, 1);
  ASSERT_EQ(g.bar(2).size(), 3u);
  // The sharp raises 60 to 61 and the double flat lowers it to 58. The rest of the second stave
  // shares beat 1 with the first note, so it comes between the two.
  EXPECT_EQ(values(g.bar(2)), (std::vector<int32_t>{61, RestValue, 58}));
  // After gathering, StaffY carries the channel of the event's stave instead of a height on the
  // page.
  EXPECT_EQ(g.bar(2)[0].StaffY, 3);
  EXPECT_EQ(g.bar(2)[1].StaffY, 9);
  // The clef, key and time of bar 1 are not played; bars without events are empty.
  EXPECT_TRUE(g.bar(1).empty());
  EXPECT_TRUE(g.bar(3).empty());
  EXPECT_FALSE(g.scope.pending());
}

TEST(PlayGathering, AnOffStaveAndKindsThatDoNotSoundGiveNothingAndAHighlightedNotePlays) {
  Gathered g;
  // Both a note and a dynamic go on this stave, so the single event expected below shows that
  // neither got through.
  g.doc.Stave_Table(1, StaveColumn::Channel) = kChannelOff;
  g.add(1, 2, gathered_note(1, 0, 60));
  g.add(1, 2,
        ScoreEvent{
            .Kind = EventKind::Expression, .Beat = 1, .GlyphChar = store_text_string(g.model.score, "ff")});
  ScoreEvent highlighted = gathered_note(1, 0, 64);
  highlighted.Kind = EventKind::Note | KindHighlight;
  g.add(0, 2, highlighted);
  g.add(0, 2, ScoreEvent{.Kind = EventKind::BarLine, .Beat = 5, .Value = DblBar});
  g.add(0, 2, ScoreEvent{.Kind = EventKind::Fingering, .Beat = 1, .Value = 3});
  g.gather(0, 1);
  // Selected in the editor, a note still plays as the note it is.
  ASSERT_EQ(g.bar(2).size(), 1u);
  EXPECT_EQ(g.bar(2)[0].Kind, EventKind::Note);
  EXPECT_EQ(g.bar(2)[0].Value, 64);
}

TEST(PlayGathering, ATieLengthensItsFirstNoteByTheLastNotesCodeAndASlurDoesNot) {
  // Both passes build the same events; only the pitch of the second note differs. Equal pitches,
  // 60 and 60, make it a tie, while 60 and 62 make it a slur.
  for (bool tie : {true, false}) {
    SCOPED_TRACE(tie ? "tie" : "slur");
    Gathered g;
    // The tie start stands before its first note in the bar's order, as the bar ordering puts it.
    ScoreEvent& start = g.add(0, 2, ScoreEvent{.Kind = EventKind::TieSlurStart, .Beat = 1});
    // The start has to name its first note and its end, neither of which exists yet, so its id is
    // kept and the links are filled in later.
    const int32_t start_id = start.EventId;
    const int32_t first = g.add(0, 2, gathered_note(1, 0, 60)).EventId;
    const int32_t last = g.add(0, 2, gathered_note(2, 0, tie ? 60 : 62)).EventId;
    ScoreEvent& end = g.add(0, 2, ScoreEvent{.Kind = EventKind::TieSlurEnd, .Beat = 2, .Value = last});
    const int32_t end_id = end.EventId;
    // Found again by id, so that nothing rests on a reference taken before the later adds.
    ScoreEvent* start_event = locate_event(g.model.score, start_id);
    start_event->Value = first;
    start_event->PartnerId = end_id;
    g.gather(0, 0);
    // The second note of a tie is still gathered, with its own code of 10; only the first grows,
    // to 10 + 10 = 20.
    ASSERT_EQ(g.bar(2).size(), 2u);
    EXPECT_EQ(g.bar(2)[0].Duration, tie ? 20.0f : 10.0f);
    EXPECT_EQ(g.bar(2)[1].Duration, 10.0f);
  }
}

TEST(PlayGathering, ATieWhoseEndHasNoNoteOrWhoseIdsAreUnknownLengthensNothing) {
  // An end value of 0 names no note and 9999 is an id that no event here has. In both cases the
  // first note must keep its code of 10.
  for (int32_t end_value : {0, 9999}) {
    Gathered g;
    ScoreEvent& start = g.add(0, 2, ScoreEvent{.Kind = EventKind::TieSlurStart, .Beat = 1});
    const int32_t start_id = start.EventId;
    const int32_t first = g.add(0, 2, gathered_note(1, 0, 60)).EventId;
    const int32_t end_id =
        g.add(0, 2, ScoreEvent{.Kind = EventKind::TieSlurEnd, .Beat = 2, .Value = end_value}).EventId;
    ScoreEvent* start_event = locate_event(g.model.score, start_id);
    start_event->Value = first;
    start_event->PartnerId = end_id;
    g.gather(0, 0);
    ASSERT_EQ(g.bar(2).size(), 1u);
    EXPECT_EQ(g.bar(2)[0].Duration, 10.0f);
  }
}

TEST(PlayGathering, AnExpressionWithAnUnknownTextIndexIsSkippedAndTheRestGathered) {
  Gathered g;
  // No text is stored under this index. The expression stands ahead of the note, so the note's
  // arrival shows that gathering went on past it.
  g.add(0, 2, ScoreEvent{.Kind = EventKind::Expression, .Beat = 1, .GlyphChar = 5000});
  g.add(0, 2, gathered_note(1, 0, 60));
  g.gather(0, 0);
  EXPECT_EQ(values(g.bar(2)), (std::vector<int32_t>{60}));
}

}  // namespace
}  // namespace vellora
