#include "editing/tuplet_tool.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "rhythm/span_model_fixture.h"
#include "score/undo_snapshot.h"
#include "support/pitch_names.h"

namespace vellora {
namespace {

using test::Placed;

// E4: treble stave y 900: stem up; D5: y 600: stem down; G4: y 800.
using test::E4, test::D5, test::G4;
constexpr int32_t kTupletMember = EventFlags::TupletMember;

// Beat, tick, duration and flags of a member.
using Timed = std::tuple<int, int, float, int32_t>;

class TupletTool : public test::SpanModelTest {
 protected:
  TupletTool() {
    model.rhythm.Tuplet_Span = 64;
    model.tool.Tuplet_Shift = false;
    model.tool.Duration_Code = DurationCode::Crot;
  }

  // The rectangle from the x of (beat, tick) to that of (last_beat, last_tick), between y top and
  // bottom, over bar 3 of stave 0 (picture 2).
  ui::Shape& frame(int beat, int tick, int last_beat, int last_tick, double top = 0, double bottom = 1400) {
    const double left = x_of(beat, tick) - 5;
    return select_rectangle(left, top, x_of(last_beat, last_tick) + 5 - left, bottom - top);
  }
  void run(int part = 0) {
    model.tool.Current_Part = static_cast<int16_t>(part);
    reg.Current_Page = 0;
    reg.Current_Stave = 0;
    reg.Current_Bar = kBar;
    model.tool.Duration_Code = DurationCode::Crot;
    Notation_Tuplet(model.edit_context());
  }
  // The tuplet mark of the bar (after ordering it stands before its first member).
  const ScoreEvent& mark() const {
    for (int i = 1; i <= score.count(0, 0, kBar); ++i)
      if (at(i).Kind == EventKind::Tuplet) return at(i);
    ADD_FAILURE() << "no tuplet mark";
    return at(1);
  }
  std::vector<Timed> members() const {
    std::vector<Timed> timed;
    for (int i = 1; i <= score.count(0, 0, kBar); ++i)
      if (at(i).Kind != EventKind::Tuplet)
        timed.emplace_back(at(i).Beat, at(i).Ticks, at(i).Duration, at(i).Flags);
    return timed;
  }
  // Nothing but the bar as it was: the same events, the rectangle still shown, the earlier undo
  // snapshot and the saved state kept, Duration_Code as before.
  void expect_refused(const std::vector<ScoreEvent>& before, const ui::Shape& rectangle) {
    std::vector<ScoreEvent> now;
    for (int i = 1; i <= score.count(0, 0, kBar); ++i) now.push_back(at(i));
    EXPECT_EQ(now, before);
    EXPECT_TRUE(rectangle.visible());
    EXPECT_EQ(score.Undo_Page_Number, -1);
    EXPECT_FALSE(reg.Score_Changed);
    EXPECT_EQ(model.tool.Duration_Code, DurationCode::Crot);
    EXPECT_TRUE(model.dialogs.asked().empty());
  }
  std::vector<ScoreEvent> events() const {
    std::vector<ScoreEvent> all;
    for (int i = 1; i <= score.count(0, 0, kBar); ++i) all.push_back(at(i));
    return all;
  }
};

TEST_F(TupletTool, ThreeQuaversBecomeATripletOfTheBeatWithItsMarkAboveThem) {
  entered(2, 0, E4, DurationCode::Quav);
  entered(2, 32, E4, DurationCode::Quav);
  entered(3, 0, E4, DurationCode::Quav);
  const std::vector<ScoreEvent> before = events();
  const ui::Shape& rectangle = frame(2, 0, 3, 0);
  run();

  EXPECT_EQ(members(),
            (std::vector<Timed>{
                {2, 0, 8.0f, kTupletMember}, {2, 21, 8.0f, kTupletMember}, {2, 43, 8.0f, kTupletMember}}));
  const ScoreEvent& m = mark();
  // Stems up: the number stands 400 above E4 (y 900), in lower case.
  EXPECT_EQ(std::make_tuple(m.Beat, m.Ticks, m.Value, m.Duration, m.EntryX, m.GlyphY, m.GlyphChar, m.StaffY,
                            m.EventId),
            std::make_tuple(2, 0, 0, 10.0f, 3, -200, 'g', 500, 4));
  // The mark, with an id of its own, is ordered before the members it stands with.
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Tuplet, 2, 0, 4},
                                        {EventKind::Note, 2, 0, 1},
                                        {EventKind::Note, 2, 21, 2},
                                        {EventKind::Note, 2, 43, 3}}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(score.Event_Locator(at(i).EventId).Slot, i);
  EXPECT_EQ(at(2).GlyphChar, 'Q');
  EXPECT_FALSE(rectangle.visible());
  EXPECT_EQ(rectangle.bounds(), ui::ShapeBounds{});
  EXPECT_EQ(model.tool.Duration_Code, DurationCode::Crot);
  EXPECT_TRUE(reg.Score_Changed);
  // One undo takes back the group.
  EXPECT_EQ(score.Undo_Page_Number, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(score.Undo_Page(0, kBar, i), before[i - 1]);
  EXPECT_TRUE(model.dialogs.asked().empty());
  EXPECT_EQ(translations, 0);
}

struct SpanCase {
  int16_t span;
  int notes;
  std::vector<std::pair<int, int>> times;  // beat, tick of the members afterwards
  float mark_duration;
};
class TupletSpans : public TupletTool, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(TupletSpans, MembersAreSpreadOverTheChosenSpan) {
  const SpanCase& c = GetParam();
  model.rhythm.Tuplet_Span = c.span;
  for (int i = 0; i < c.notes; ++i) entered(1 + i / 2, 32 * (i % 2), D5, DurationCode::Quav);
  frame(1, 0, 1 + (c.notes - 1) / 2, 32 * ((c.notes - 1) % 2));
  run();
  std::vector<std::pair<int, int>> times;
  for (const Timed& m : members()) times.emplace_back(std::get<0>(m), std::get<1>(m));
  EXPECT_EQ(times, c.times);
  EXPECT_EQ(mark().Duration, c.mark_duration);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, TupletSpans,
    ::testing::Values(
        // "1:2": a running tick of exactly 64 stays in its beat; past it the next beat begins.
        SpanCase{128, 2, {{1, 0}, {1, 64}}, 12}, SpanCase{128, 3, {{1, 0}, {1, 43}, {2, 21}}, 12},
        // "1:0.5": three notes in half a beat.
        SpanCase{32, 3, {{1, 0}, {1, 11}, {1, 21}}, 8},
        SpanCase{64, 4, {{1, 0}, {1, 16}, {1, 32}, {1, 48}}, 10}));

// A tie or slur end stands with the note it names: the ends of the members move with them, so that
// a slur is still drawn between its notes and the lyric words after a slur start find the notes
// in their order. An end that names a note outside the group keeps its time.
TEST_F(TupletTool, TheTieAndSlurEndsOfTheMembersMoveWithThem) {
  std::vector<int32_t> notes;
  for (const auto& [beat, tick] : {std::pair{2, 0}, {2, 32}, {3, 0}, {3, 32}})
    notes.push_back(entered(beat, tick, E4, DurationCode::Quav).EventId);
  // A slur from the first note to the second, another from the third to the fourth.
  const auto span_end = [this](int16_t kind, int beat, int tick, int32_t note) {
    return put(ScoreEvent{.Kind = kind, .Beat = static_cast<int16_t>(beat), .Ticks = tick, .Value = note})
        .EventId;
  };
  const int32_t first_start = span_end(EventKind::TieSlurStart, 2, 0, notes[0]);
  const int32_t first_end = span_end(EventKind::TieSlurEnd, 2, 32, notes[1]);
  const int32_t second_start = span_end(EventKind::TieSlurStart, 3, 0, notes[2]);
  const int32_t second_end = span_end(EventKind::TieSlurEnd, 3, 32, notes[3]);
  const auto slot_of = [this](int32_t id) {
    for (int i = 1; i <= score.count(0, 0, kBar); ++i)
      if (at(i).EventId == id) return i;
    ADD_FAILURE() << "no event " << id;
    return 1;
  };
  frame(2, 0, 3, 0);
  run();
  struct Moved {
    int32_t end;
    int32_t note;
    int beat;
    int tick;
  };
  for (const Moved& m : {Moved{first_start, notes[0], 2, 0}, Moved{first_end, notes[1], 2, 21},
                         Moved{second_start, notes[2], 2, 43}, Moved{second_end, notes[3], 3, 32}}) {
    const ScoreEvent& end = at(slot_of(m.end));
    const ScoreEvent& note = at(slot_of(m.note));
    EXPECT_EQ(std::make_tuple(end.Beat, end.Ticks), std::make_tuple(m.beat, m.tick)) << "end " << m.end;
    EXPECT_EQ(std::make_tuple(note.Beat, note.Ticks), std::make_tuple(m.beat, m.tick)) << "note " << m.note;
    // Ordered with its note: before it, no other note between them.
    EXPECT_LT(slot_of(m.end), slot_of(m.note)) << "end " << m.end;
    for (int slot = slot_of(m.end) + 1; slot < slot_of(m.note); ++slot)
      EXPECT_NE(at(slot).Kind, EventKind::Note) << "end " << m.end << " stands apart from its note";
  }
}

TEST_F(TupletTool, AChordMovesAsOnePositionAndCountsItsChordNotes) {
  entered(2, 0, D5, DurationCode::Quav);
  entered(2, 32, 79, DurationCode::Quav, 0, EventKind::ChordNote);
  entered(2, 32, 77, DurationCode::Quav, 0, EventKind::ChordNote);
  entered(2, 32, D5, DurationCode::Quav);
  entered(3, 0, D5, DurationCode::Quav);
  frame(2, 0, 3, 0);
  run();
  EXPECT_EQ(members(), (std::vector<Timed>{{2, 0, 8.0f, kTupletMember},
                                           {2, 21, 8.0f, kTupletMember},
                                           {2, 21, 8.0f, kTupletMember},
                                           {2, 21, 8.0f, kTupletMember},
                                           {2, 43, 8.0f, kTupletMember}}));
  EXPECT_EQ(std::make_tuple(mark().EntryX, mark().Value, mark().GlyphChar), std::make_tuple(5, 2, 'G'));
}

TEST_F(TupletTool, OnlyEventsOfTheCurrentPartInsideTheRectangleAreMembers) {
  entered(2, 0, D5, DurationCode::Quav, 1);
  entered(2, 16, E4, DurationCode::Quav, 2);  // another part, inside the rectangle
  entered(2, 32, D5, DurationCode::Quav, 1);
  entered(3, 0, D5, DurationCode::Quav, 1);
  entered(3, 32, D5, DurationCode::Quav, 1);  // right of the rectangle
  frame(2, 0, 3, 0);
  run(1);
  EXPECT_EQ(mark().EntryX, 3);
  EXPECT_EQ(mark().Flags & EventFlags::Part, 1);
  EXPECT_EQ(std::make_tuple(at(3).Beat, at(3).Ticks, at(3).Flags), std::make_tuple(2, 16, 2));
  EXPECT_EQ(std::make_tuple(at(6).Beat, at(6).Ticks, at(6).Flags), std::make_tuple(3, 32, 1));
}

TEST_F(TupletTool, AnEventAboveTheRectangleAtAMembersPlaceWidensThePitchRangeButIsNoMember) {
  entered(2, 0, G4, DurationCode::Quav);  // y 800, below the rectangle
  entered(2, 0, D5, DurationCode::Quav);
  entered(2, 32, D5, DurationCode::Quav);
  frame(2, 0, 2, 32, 550, 650);
  run();
  // One stem up against two down: below the lowest pitch, G4 at y 800.
  EXPECT_EQ(std::make_tuple(mark().EntryX, mark().GlyphChar, mark().StaffY), std::make_tuple(2, 'F', 1300));
  EXPECT_EQ(std::make_tuple(at(2).Beat, at(2).Ticks, at(2).Flags), std::make_tuple(2, 0, 0));
}

struct PlacementCase {
  const char* name;
  std::vector<std::pair<int16_t, char>> notes;  // value and glyph as drawn
  char glyph;
  int staff_y;
};
class TupletPlacement : public TupletTool, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TupletPlacement, TheNumberGoesAboveForStemsUpAndBelowOtherwise) {
  const PlacementCase& c = GetParam();
  int tick = 0;
  for (const auto& [value, glyph] : c.notes) {
    ScoreEvent& e = entered(2, tick, value, DurationCode::Quav);
    e.GlyphChar = glyph;
    tick += 16;
  }
  frame(2, 0, 2, tick - 16);
  run();
  EXPECT_EQ(std::make_tuple(mark().GlyphChar, mark().StaffY), std::make_tuple(c.glyph, c.staff_y)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, TupletPlacement,
    ::testing::Values(
        // Equal counts: below the lowest, E4 at 900 + 500, in capitals.
        PlacementCase{"tie", {{E4, 'Q'}, {D5, 'q'}}, 'F', 1400},
        // Stems up on a high C6 (y 300): never above 100.
        PlacementCase{"high", {{84, 'Q'}, {84, 'Q'}, {84, 'Q'}}, 'g', 100},
        // Stems down on a low C3 (y 1350): never below 1400.
        PlacementCase{"low", {{48, 'q'}, {48, 'q'}, {48, 'q'}}, 'G', 1400},
        // A rest has no pitch: the number goes above the notes, not where Value 128 would put it.
        PlacementCase{"rest", {{RestValue, 'X'}, {E4, 'Q'}, {E4, 'Q'}}, 'g', 500}));

TEST_F(TupletTool, NinePositionsKeepTheirValuesAndTakeTheLastNumber) {
  for (int i = 0; i < 9; ++i) entered(1 + i / 4, 16 * (i % 4), D5, DurationCode::SQuav);
  frame(1, 0, 3, 0);
  run();
  EXPECT_EQ(mark().GlyphChar, 'P');
  for (const Timed& m : members()) EXPECT_EQ(std::get<2>(m), DurationCode::SQuav);
}

TEST_F(TupletTool, WithShiftHeldTheValuesStayAndOnlyTimesFlagsAndGlyphsChange) {
  model.tool.Tuplet_Shift = true;
  entered(2, 0, D5, DurationCode::Crot);
  entered(2, 32, D5, DurationCode::SQuav);
  entered(3, 0, D5, DurationCode::Crot);
  frame(2, 0, 3, 0);
  run();
  EXPECT_EQ(members(),
            (std::vector<Timed>{
                {2, 0, 10.0f, kTupletMember}, {2, 21, 6.0f, kTupletMember}, {2, 43, 10.0f, kTupletMember}}));
  EXPECT_EQ(at(2).GlyphChar, 'c');
}

TEST_F(TupletTool, FewerThanTwoOrMoreThanNinePositionsChangeNothing) {
  for (const int notes : {1, 10}) {
    SCOPED_TRACE(notes);
    test::make_empty_score(model.score, 2, 20);
    for (int i = 0; i < notes; ++i) entered(1 + i / 4, 16 * (i % 4), D5, DurationCode::SQuav);
    const std::vector<ScoreEvent> before = events();
    const ui::Shape& rectangle = frame(1, 0, 4, 0);
    run();
    expect_refused(before, rectangle);
  }
}

TEST_F(TupletTool, AChordAloneIsOnePositionAndIsRefused) {
  entered(2, 0, 77, DurationCode::Quav, 0, EventKind::ChordNote);
  entered(2, 0, D5, DurationCode::Quav);
  const std::vector<ScoreEvent> before = events();
  const ui::Shape& rectangle = frame(2, 0, 2, 0);
  run();
  expect_refused(before, rectangle);
}

TEST_F(TupletTool, TheBeamsOfEveryBeatAreBuiltAgainAndImmediateTranslationRuns) {
  model.settings.Auto_Beam = true;
  model.settings.Immediate_Translation = true;
  reg.pending.Beat = 1;  // left from an earlier click: the group stands in beat 2
  entered(2, 0, D5, DurationCode::Crot);
  entered(2, 32, D5, DurationCode::Crot);
  entered(3, 0, D5, DurationCode::Crot);
  frame(2, 0, 3, 0);
  run();
  for (int slot = 2; slot <= 4; ++slot) EXPECT_NE(at(slot).Flags & EventFlags::Beamed, 0) << slot;
  EXPECT_EQ(translations, 1);
}

}  // namespace
}  // namespace vellora
