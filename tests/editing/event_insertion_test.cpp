#include "editing/event_insertion.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/expression_entry.h"
#include "editing/fingering_entry.h"
#include "editing/score_rebuild.h"
#include "rhythm/auto_beam.h"
#include "score/bar_geometry.h"
#include "score/before_first_beat.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"
#include "scorefile/score_file_limits.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::event;
using test::note;
using test::Placed;

// Bar 3 of stave 0: the note area starts at x 135 and a 4/4 beat is 131.25 wide; with Quantise 8
// the grid pitch is half a beat, 65.625.
constexpr double kLeft = 135;
constexpr double kBeat = 131.25;

class Inserting : public test::EditingTest {
 protected:
  void SetUp() override { tool().Quantise = 8; }

  ToolState& tool() { return app.tool; }

  // What the press and the hit test leave for a click at x, y on the picture of bar 3 of `stave`
  // with the note tool: the bar's layout, the pitch under the click and its glyph.
  void click(double x, const char* name, int16_t value, int stave = 0, double y = 700) {
    press_in_bar(stave, 0, x, y, static_cast<int>(1 + (x - kLeft) / kBeat), name, value);
  }
  void add(double x, const char* name = "C4", int16_t value = 60, int stave = 0) {
    click(x, name, value, stave);
    Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  }
  const ScoreEvent& last(int stave = 0) const { return at(score.count(0, stave, kBar), stave); }
  std::vector<ScoreEvent> bar_events() const {
    std::vector<ScoreEvent> events;
    for (int slot = 1; slot <= score.count(0, 0, kBar); ++slot) events.push_back(at(slot));
    return events;
  }
};

TEST_F(Inserting, AnAddModeNoteTakesTheRegistersItsIdAndItsOwnTime) {
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Crot;
  add(kLeft + kBeat + 10, "E4", 64);
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::AddedNote, 2, 0, 1}}));
  const ScoreEvent& e = at(1);
  EXPECT_EQ(std::make_tuple(e.Value, e.Duration, e.EntryX, e.StaffY, e.GlyphChar),
            std::make_tuple(64, 10.0f, 266, 900, 'C'));
  EXPECT_EQ(score.Event_Locator(1), (EventLocation{0, 0, kBar, 1}));
  EXPECT_EQ(reg.Mouse_X, 266.25f);
  EXPECT_EQ(tool().Tool_State, EventKind::Note);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(app.notation_window.bar_redraws(), (std::vector<NotationWindow::BarRedraw>{{0, 0, kBar}}));
  EXPECT_TRUE(app.notation_window.page_redraws().empty());
  EXPECT_EQ(sounds, std::vector<int>{64});
  EXPECT_TRUE(t.dialogs.asked().empty());
}

struct GridCase {
  double offset;  // from the note area's left edge
  int beat, tick;
};
class InsertingOnTheGrid : public Inserting, public ::testing::WithParamInterface<GridCase> {};

TEST_P(InsertingOnTheGrid, AClickGoesToTheNearestPointOfTheQuantiseGrid) {
  const GridCase c = GetParam();
  tool().Tool_State = EventKind::Note;
  add(kLeft + c.offset);
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::AddedNote, c.beat, c.tick, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Quavers, InsertingOnTheGrid,
                         ::testing::Values(GridCase{30, 1, 0}, GridCase{40, 1, 32},
                                           GridCase{32.8125, 1, 0},  // halfway: the even point, 0
                                           GridCase{98.4375, 2, 0},  // halfway: the even point, 2
                                           GridCase{200, 2, 32}, GridCase{-50, 1, 0}));

TEST_F(Inserting, ARestIsARestOfItsOwnTime) {
  tool().Tool_State = EventKind::Rest;
  tool().Duration_Code = DurationCode::Quav;
  add(kLeft, "", RestValue);
  EXPECT_EQ(std::make_tuple(at(1).Kind, at(1).Value, at(1).GlyphChar),
            std::make_tuple(EventKind::AddedNote, RestValue, 'X'));
  EXPECT_EQ(tool().Tool_State, EventKind::Rest);
}

TEST_F(Inserting, ADuplicateInTheUpperPartIsRefusedWithABeep) {
  tool().Tool_State = EventKind::Note;
  tool().Current_Part = 1;
  add(kLeft + kBeat);
  reg.Score_Changed = false;
  add(kLeft + kBeat);
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_EQ(t.dialogs.beeps(), 1);
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_EQ(tool().Tool_State, EventKind::Note);
  // The note tool is the note tool still: Insert mode enters plain notes.
  click(kLeft + 2 * kBeat, "C4", 60);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 2}, {EventKind::AddedNote, 2, 0, 1}}));
}

TEST_F(Inserting, TheSameNoteInAnotherPartTakesTheOtherStem) {
  tool().Tool_State = EventKind::Note;
  tool().Current_Part = 1;
  add(kLeft, "E4", 64);  // below the middle line, stem up ("C")
  tool().Current_Part = 2;
  reg.Mouse_Button = 1;
  add(kLeft, "E4", 64);
  ASSERT_EQ(score.count(0, 0, kBar), 2);
  const ScoreEvent& lower = at(1);  // a lower part's event stands before the upper part's
  EXPECT_EQ(lower.part(), 2);
  EXPECT_NE(lower.Flags & EventFlags::StemFlip, 0);
}

struct UnisonCase {
  int16_t unison_part, part;
  const char* name;
  int16_t value;
  bool stem_up;  // the stem of the note entered against the unison
};
class InsertingAgainstAUnison : public Inserting, public ::testing::WithParamInterface<UnisonCase> {};

// The note entered against a unison of another part is drawn with a head of its own part, its stem
// against the unison's where its part leaves the stem free: a rebuild, as a load with a
// multi-measure rest rebuilds, gives it the same head.
TEST_P(InsertingAgainstAUnison, TheNoteHasTheHeadARebuildGivesIt) {
  const UnisonCase c = GetParam();
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Quav;
  tool().Current_Part = c.unison_part;
  add(kLeft, c.name, c.value);
  tool().Current_Part = c.part;
  add(kLeft, c.name, c.value);
  ASSERT_EQ(score.count(0, 0, kBar), 2);
  const auto entered = [&] {
    for (int slot = 1; slot <= 2; ++slot)
      if (at(slot).part() == c.part)
        return std::make_tuple(at(slot).GlyphChar, at(slot).GlyphY, at(slot).StaffY);
    return std::make_tuple(0, 0, 0);
  };
  const auto as_entered = entered();
  EXPECT_EQ(std::get<0>(as_entered) < 'a', c.stem_up);
  EXPECT_EQ(entered(), as_entered);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, InsertingAgainstAUnison,
    ::testing::Values(UnisonCase{0, 2, "G5", 79, false},  // a lower part's stem goes down
                      UnisonCase{1, 2, "E4", 64, false},
                      UnisonCase{2, 0, "G5", 79, true},     // no part: against the lower part's stem
                      UnisonCase{1, 0, "E4", 64, false}));  // no part: against the upper part's stem

struct DuplicateCase {
  int existing_part;
  int16_t existing_value;
  int pending_part;
  int16_t pending_value;
  bool duplicate;
};
class InsertingDuplicates : public Inserting, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(InsertingDuplicates, WhatCountsAsADuplicate) {
  const DuplicateCase c = GetParam();
  put(event(EventKind::AddedNote, 1, 0, 10, c.existing_value, c.existing_part));
  tool().Tool_State = EventKind::Note;
  tool().Current_Part = static_cast<int16_t>(c.pending_part);
  add(kLeft, "C4", c.pending_value);
  EXPECT_EQ(score.count(0, 0, kBar), c.duplicate ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertingDuplicates,
                         ::testing::Values(DuplicateCase{1, 60, 1, 60, true},   // same upper part
                                           DuplicateCase{2, 60, 2, 60, true},   // same lower part
                                           DuplicateCase{0, 60, 0, 60, false},  // no part: once more
                                           DuplicateCase{1, 60, 2, 60, false},  // another part
                                           DuplicateCase{1, 62, 1, 60, false},  // another pitch
                                           DuplicateCase{0, RestValue, 0, RestValue, true}));  // a rest again

TEST_F(Inserting, ANoteOfNoPartIsADuplicateWhenTwoOfItsPitchStandThere) {
  put(event(EventKind::AddedNote, 1, 0, 10, 60));
  put(event(EventKind::AddedNote, 1, 0, 10, 60));
  tool().Tool_State = EventKind::Note;
  add(kLeft);
  EXPECT_EQ(score.count(0, 0, kBar), 2);
  EXPECT_EQ(t.dialogs.beeps(), 1);
}

struct BarLineCase {
  int num, den;
  int16_t line_kind;
  int beat, tick;
  int stored_beat, stored_tick;
};
class InsertingBarLines : public Inserting,
                          public ::testing::WithParamInterface<std::tuple<bool, BarLineCase>> {};

// Both modes snap a bar line by the bar's beats (in 6/8 the last beat is 2).
TEST_P(InsertingBarLines, ABarLineClosesTheBarOrOpensIt) {
  const auto [insert_mode, c] = GetParam();
  time(c.num, c.den);
  tool().Tool_State = EventKind::BarLine;
  tool().Bar_Line_Kind = c.line_kind;
  click(kLeft, "C4", 60);
  reg.pending.Beat = static_cast<int16_t>(c.beat);
  reg.pending.Ticks = c.tick;
  reg.Stave_Mid_Y = 700;
  if (insert_mode)
    Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  else
    Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::BarLine, c.stored_beat, c.stored_tick, 1}}));
  EXPECT_EQ(std::make_tuple(at(1).Value, at(1).StaffY, at(1).Duration),
            std::make_tuple(255 - c.line_kind, 700, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Modes, InsertingBarLines,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(BarLineCase{4, 4, 0, 4, 55, 4, 64},
                                                              BarLineCase{4, 4, 0, 4, 50, 4, 50},
                                                              BarLineCase{4, 4, 3, 3, 55, 3, 55},
                                                              BarLineCase{6, 8, 0, 2, 51, 2, 64},
                                                              BarLineCase{6, 8, 0, 6, 51, 6, 51},
                                                              BarLineCase{4, 4, 1, 1, 0, 0, 52},
                                                              BarLineCase{4, 4, 1, 0, 20, 0, 52},
                                                              BarLineCase{4, 4, 2, 1, 0, 1, 0})));

struct SignCase {
  int16_t kind;
  double mouse_y;
  int staff_y, glyph_y;
};
class InsertingSigns : public Inserting, public ::testing::WithParamInterface<SignCase> {};

TEST_P(InsertingSigns, EachSignStandsAtItsOwnHeight) {
  const SignCase c = GetParam();
  tool().Tool_State = c.kind;
  tool().Volta_Kind = 1;
  tool().Current_Part = 1;
  score.Text_Strings(5) = "@3";
  score.Text_Strings(6) = "dolce";
  click(kLeft, "C4", 60, 0, c.mouse_y);
  reg.pending.GlyphChar = c.kind == EventKind::Expression && c.mouse_y > 1000 ? 5 : 6;
  reg.pending.GlyphY = 7;
  Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_EQ(std::make_tuple(at(1).StaffY, at(1).GlyphY), std::make_tuple(c.staff_y, c.glyph_y));
  EXPECT_EQ(at(1).Duration, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InsertingSigns,
                         ::testing::Values(SignCase{EventKind::Fingering, 700, 1325, 1325},
                                           SignCase{EventKind::Fingering, 699.5, 75, 75},
                                           SignCase{EventKind::Expression, 312.5, 312, 312},
                                           SignCase{EventKind::Expression, 1100, 700,
                                                    700},  // a multi-measure rest
                                           SignCase{EventKind::Volta, 500, 100, 7},
                                           SignCase{EventKind::RehearsalMark, 500, 250, 7},
                                           SignCase{EventKind::PageMark, 500, 40, 7}));

TEST_F(Inserting, MarksAndClefChangesBelongToNoPart) {
  for (const int16_t kind :
       {EventKind::RehearsalMark, EventKind::ClefChange, EventKind::PageMark, EventKind::SystemMark}) {
    tool().Tool_State = kind;
    tool().Current_Part = 2;
    click(kLeft, "C4", 60);
    Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
    EXPECT_EQ(last().part(), 0) << kind;
    EXPECT_EQ(tool().Current_Part, 0) << kind;
  }
  tool().Tool_State = EventKind::Volta;
  tool().Volta_Kind = 2;
  tool().Current_Part = 2;
  click(kLeft + kBeat, "C4", 60);
  reg.pending.Beat = 2;
  Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(std::make_tuple(last().Kind, last().part(), last().Value),
            std::make_tuple(EventKind::Volta, 2, 253));
}

// An event entered at the cursor where the pointer last went past the bar's left edge (a time
// before the bar, which no score file holds) stands before the first beat, after the opening signs:
// the Dynamics dialog enters there, as do the tools that place an event at the cursor's own time.
// The Fingering dialog's fingers go on to the first beat, to the bar's first note.
TEST_F(Inserting, AnEventEnteredAtATimeBeforeItsBarStandsBeforeTheFirstBeat) {
  struct Case {
    const char* name;
    int16_t kind;
    std::function<void(const EventPlace&, EntryPoint&)> enter;
    // Fingers belong to a note: they go to the first beat, where the bar's first note stands.
    int16_t beat = 0;
    int32_t tick = kTickBeforeFirstBeat;
  };
  const auto with_tool = [this](int16_t kind) {
    return [this, kind](const EventPlace& place, EntryPoint& pointer) {
      tool().Tool_State = kind;
      reg.Current_Line = place.line;
      reg.Current_Bar = place.bar;
      reg.pending.Beat = place.beat;
      reg.pending.Ticks = place.tick;
      Notation_Over_Write_Note(app.edit_context(), pointer);
    };
  };
  const Case cases[] = {
      {"dynamics", EventKind::Expression,
       [this](const EventPlace& place, EntryPoint& pointer) {
         insert_expression(app.edit_context(), "mf", false, place, pointer);
       }},
      {"fingering", EventKind::Fingering,
       [this](const EventPlace& place, EntryPoint& pointer) {
         insert_fingering(app.edit_context(), 4, place, 0, pointer);
       },
       1, 0},
      {"rehearsal mark", EventKind::RehearsalMark, with_tool(EventKind::RehearsalMark)},
      {"first-time bar", EventKind::Volta, with_tool(EventKind::Volta)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.count(0, 0, kBar) = 0;
    EntryPoint pointer{.x = 20, .y = 300, .button = 1};
    c.enter(EventPlace{0, 0, kBar, -4, 10}, pointer);
    ASSERT_EQ(score.count(0, 0, kBar), 1);
    EXPECT_EQ(std::make_tuple(at(1).kind_code(), at(1).Beat, at(1).Ticks),
              std::make_tuple(c.kind, c.beat, c.tick));
    EXPECT_EQ(score_file_refusal(score), std::nullopt);
  }
}

struct KeyCase {
  int16_t key;
  const char* name;
  int16_t value;  // the written note
  int16_t accidental;
};
class InsertingInAKey : public Inserting, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InsertingInAKey, ALetterTheKeyAltersTakesTheKeysAccidental) {
  const KeyCase c = GetParam();
  for (int i = 0; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i).Key = c.key;
  tool().Tool_State = EventKind::Note;
  add(kLeft + 12 * std::abs(c.key), c.name, c.value);
  EXPECT_EQ(at(1).Accidental, c.accidental);
}

INSTANTIATE_TEST_SUITE_P(Keys, InsertingInAKey,
                         ::testing::Values(KeyCase{2, "C5", 72, AccidentalCode::KeySharp},
                                           KeyCase{2, "F4", 65, AccidentalCode::KeySharp},
                                           KeyCase{2, "D4", 62, AccidentalCode::NoAccidental},
                                           KeyCase{-3, "B4", 71, AccidentalCode::KeyFlat},
                                           KeyCase{-3, "E4", 64, AccidentalCode::KeyFlat},
                                           KeyCase{-3, "A4", 69, AccidentalCode::KeyFlat},
                                           KeyCase{-3, "D4", 62, AccidentalCode::NoAccidental}));

TEST_F(Inserting, TheThirtyThirdEventOfABarRaisesEveryBarsSlots) {
  for (int i = 0; i < 32; ++i) put(event(EventKind::Expression, 1, 0));
  tool().Tool_State = EventKind::Note;
  add(kLeft + 3 * kBeat);
  EXPECT_EQ(score.Max_Events_Per_Bar, 33);
  EXPECT_EQ(score.Score.upper(3), 33);
  EXPECT_EQ(score.count(0, 0, kBar), 33);
}

TEST_F(Inserting, ANoteWithoutPitchIsWithdrawnButStillOfferedToTheSounding) {
  tool().Tool_State = EventKind::Note;
  add(kLeft, "H9", kNoPitch);
  EXPECT_EQ(score.count(0, 0, kBar), 0);
  EXPECT_EQ(reg.Cur_Bar_Count, 0);
  EXPECT_EQ(score.Last_Event_Id, 0);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_EQ(sounds, std::vector<int>{kNoPitch});
}

TEST_F(Inserting, BatchLinkModeOnlyWritesTheEvent) {
  reg.Batch_Link_Mode = true;
  tool().Tool_State = EventKind::TieSlurEnd;
  click(kLeft + kBeat, "C4", 0);
  reg.pending.GlyphChar = 'x';
  Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(std::make_tuple(at(1).Kind, at(1).GlyphChar), std::make_tuple(EventKind::TieSlurEnd, 0));
  EXPECT_TRUE(app.notation_window.bar_redraws().empty());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Inserting, WithAutoBeamTheBarIsBeamedAndThePageRedrawn) {
  app.settings.Auto_Beam = true;
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Quav;
  add(kLeft + kBeat, "C4", 60);
  add(kLeft + kBeat + 65.625, "D4", 62);
  EXPECT_NE(at(1).Flags & EventFlags::Beamed, 0);
  EXPECT_NE(at(2).Flags & EventFlags::Beamed, 0);
  EXPECT_EQ(app.notation_window.page_redraws(), (std::vector<int16_t>{0, 0}));
}

// A sign entered in part 2 at the time of a part 0 chord of notes of different values, which the
// ordering refuses and gives their own heads: part 0's quavers are grouped again, as a load of the
// score saved groups them.
TEST_F(Inserting, ASignAtARefusedChordOfAnotherPartLeavesThatPartGroupedAsALoadDoes) {
  app.settings.Auto_Beam = true;
  fill({event(EventKind::AddedNote, 2, 0, DurationCode::Crot, 95),
        event(EventKind::ChordNote, 2, 0, DurationCode::Crot, 86), note(2, 0, DurationCode::Quav, 95),
        note(2, 32, DurationCode::Quav, 47)});
  tool().Tool_State = EventKind::Fingering;
  tool().Current_Part = 2;
  click(kLeft + kBeat, "C4", 60);
  Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  const std::vector<ScoreEvent> entered = bar_events();
  auto_beam_bar_every_part(app.edit_context());
  EXPECT_EQ(bar_events(), entered);
  int beamed = 0;
  for (const ScoreEvent& e : entered) beamed += (e.Flags & EventFlags::Beamed) != 0;
  EXPECT_EQ(beamed, 2);
}

TEST_F(Inserting, TemporarySpanContinuationsLeaveTheScoreUnchanged) {
  tool().Tool_State = EventKind::SpanContinuation;
  click(kLeft, "C4", 0);
  Notation_Over_Write_Note(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_FALSE(reg.Score_Changed);
}

// Insert mode.

TEST_F(Inserting, AnInsertModeNoteFollowsTheDurationsBeforeIt) {
  fill({note(1, 0, 10), note(2, 0, 10)});
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Quav;
  click(kLeft + 3 * kBeat, "G4", 67);
  reg.pending.Accidental = AccidentalCode::Sharp;
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 1}, {1, 2, 0, 2}, {1, 3, 0, 3}}));
  EXPECT_EQ(at(3).Accidental, AccidentalCode::Sharp);
  EXPECT_EQ(reg.pending.Accidental, 0);
  expect_locator_current();
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{0});
  EXPECT_EQ(sounds, std::vector<int>{67});
  EXPECT_TRUE(reg.Score_Changed);
}

// How a note of the bar is drawn at its time: its head's character (the stem's way is part of it),
// the height the character is printed at and the head's staff position, and whether it is beamed.
struct DrawnNote {
  int kind;
  int beat;
  int tick;
  int value;
  char glyph;
  int glyph_y;
  int staff_y;
  bool beamed;
  bool operator==(const DrawnNote&) const = default;
};
void PrintTo(const DrawnNote& n, std::ostream* out) {
  *out << "{kind " << n.kind << " at " << n.beat << ":" << n.tick << " value " << n.value << " '" << n.glyph
       << "' " << n.glyph_y << " " << n.staff_y << (n.beamed ? " beamed}" : "}");
}

// A quaver pushed on into a chord of crotchets, and on past it, by G4 quavers entered before it in
// Insert mode: at each step every note of the bar has the head of its own time, as the rebuild on a
// load of the score saved gives it (the bar is filled without heads, so that a note left with the
// head it had, or with none, shows).
TEST_F(Inserting, NotesPushedOnStandAsARebuildLeavesThem) {
  app.settings.Auto_Beam = true;
  fill({note(1, 0, DurationCode::Crot, 72), note(1, 32, DurationCode::Quav, 86),
        note(2, 0, DurationCode::Crot, 86), event(EventKind::ChordNote, 2, 0, DurationCode::Crot, 84)});
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Quav;
  constexpr int N = EventKind::Note;
  constexpr int C = EventKind::ChordNote;
  // The crotchet C5, stem down; the G4 quavers, stem up ('Q', and '\'' beamed); the D6 quaver, stem
  // down ('q', and 'y' beamed); the chord of D6 and C6 after it, a head on each side of its stem
  // ('k' and 'c').
  const DrawnNote c5{N, 1, 0, 72, 'c', 300, 650, false};
  const std::vector<DrawnNote> after_push[] = {
      {c5,
       {N, 2, 0, 67, 'Q', 160, 800, false},
       {N, 2, 0, 86, 'q', -100, 250, false},
       {C, 2, 32, 86, 'k', -100, 250, false},
       {N, 2, 32, 84, 'c', -50, 300, false}},
      {c5,
       {N, 2, 0, 67, '\'', 160, 800, true},
       {N, 2, 32, 67, '\'', 160, 800, true},
       {N, 2, 32, 86, 'y', -100, 250, true},
       {C, 3, 0, 86, 'k', -100, 250, false},
       {N, 3, 0, 84, 'c', -50, 300, false}},
      {c5,
       {N, 2, 0, 67, '\'', 160, 800, true},
       {N, 2, 32, 67, '\'', 160, 800, true},
       {N, 3, 0, 67, 'Q', 160, 800, false},
       {N, 3, 0, 86, 'q', -100, 250, false},
       {C, 3, 32, 86, 'k', -100, 250, false},
       {N, 3, 32, 84, 'c', -50, 300, false}},
  };
  for (const std::vector<DrawnNote>& expected : after_push) {
    SCOPED_TRACE(testing::Message() << "push " << &expected - after_push + 1);
    click(kLeft + 60, "G4", 67);
    Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
    std::vector<DrawnNote> drawn;
    for (const ScoreEvent& e : bar_events())
      drawn.push_back({e.kind_code(), e.Beat, e.Ticks, e.Value, static_cast<char>(e.GlyphChar), e.GlyphY,
                       e.StaffY, (e.Flags & EventFlags::Beamed) != 0});
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(Inserting, AnInsertModeNoteBetweenOthersPushesThemOn) {
  fill({note(1, 0, 10), note(2, 0, 10)});
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Quav;
  click(kLeft + 60, "G4", 67);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 1}, {1, 2, 0, 3}, {1, 2, 32, 2}}));
  expect_locator_current();
}

// The last semiquaver of beat 1 is pushed into beat 2 beside the one there: the pair is grouped,
// as a load of the saved score groups it.
TEST_F(Inserting, AnInsertModeNotePushingNotesIntoTheNextBeatGroupsThatBeatToo) {
  app.settings.Auto_Beam = true;
  fill({note(1, 0, DurationCode::SQuav), note(1, 16, DurationCode::SQuav), note(1, 32, DurationCode::SQuav),
        note(1, 48, DurationCode::SQuav), note(2, 0, DurationCode::SQuav)});
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::SQuav;
  click(kLeft, "G4", 67);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(score.count(0, 0, kBar), 6);
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_NE(at(slot).Flags & EventFlags::Beamed, 0) << "slot " << slot << ", beat " << at(slot).Beat;
  EXPECT_EQ(std::make_pair(at(6).Beat, at(6).Ticks), std::make_pair(int16_t{2}, 16));
}

// A rest entered in the upper part pushes the lower part's quavers on too: the one alone in beat 1
// joins the one pushed into beat 2, and the last, pushed alone into beat 3, loses its beam, as a
// load of the saved score with the palette on the lower part groups them.
TEST_F(Inserting, AnInsertModeEventGroupsTheOtherPartsItPushesOn) {
  app.settings.Auto_Beam = true;
  constexpr int32_t kLower = 2;
  constexpr int32_t kBeamedLower = kLower | EventFlags::Beamed;
  fill({event(EventKind::Note, 1, 32, DurationCode::Quav, 60, kLower),
        event(EventKind::Note, 2, 0, DurationCode::Quav, 62, kBeamedLower),
        event(EventKind::Note, 2, 32, DurationCode::Quav, 64, kBeamedLower)});
  tool().Tool_State = EventKind::Rest;
  tool().Duration_Code = DurationCode::Quav;
  tool().Current_Part = 1;
  click(kLeft, "Rest", RestValue);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(bar(), (std::vector<Placed>{{EventKind::Rest, 1, 0, 4},
                                        {EventKind::Note, 2, 0, 1},
                                        {EventKind::Note, 2, 32, 2},
                                        {EventKind::Note, 3, 0, 3}}));
  EXPECT_EQ(at(2).Flags, kBeamedLower);
  EXPECT_EQ(at(3).Flags, kBeamedLower);
  EXPECT_EQ(at(4).Flags, kLower);
}

// The pointer past a clef change named the note under the clef there; fitted after the durations
// before it, the note stands before the change: its head stands under the clef in force at its own
// time, with the pitch it was named, as a rebuild of the score, or the load of the score saved,
// places it.
TEST_F(Inserting, AnInsertModeNoteFittedBeforeAClefChangeStandsUnderTheClefBeforeIt) {
  put(ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 3, .Value = ClefCode::Bass});
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Crot;
  score.stave_header(0, 0).Kind = ClefCode::Bass;
  click(kLeft + 3 * kBeat, "C4", 60, 0, 400);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(score.count(0, 0, kBar), 2);
  const ScoreEvent entered = at(1);
  EXPECT_EQ(std::make_tuple(entered.Kind, entered.Beat, entered.Value),
            std::make_tuple(EventKind::Note, 1, 60));
  EXPECT_EQ(entered.StaffY, note_staff_y(ClefCode::Treble, "C4", reg.Pic_Scale_Height / 2.0));
  EXPECT_EQ(at(1), entered);
}

// The notes a new one pushes on can pass a clef change: each stands under the clef in force at its
// new time, as a rebuild of the score, or the load of the score saved, places it.
TEST_F(Inserting, AnInsertModeNotePushingANotePastAClefChangePlacesItUnderThatClef) {
  fill({note(1, 0, DurationCode::Crot, 72), note(2, 0, DurationCode::Crot, 72),
        event(EventKind::ClefChange, 3, 0, 0, ClefCode::Bass)});
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Crot;
  click(kLeft, "C4", 60, 0, 1000);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1},
                                        {EventKind::Note, 2, 0, 4},
                                        {EventKind::ClefChange, 3, 0, 3},
                                        {EventKind::Note, 3, 0, 2}}));
  const std::vector<ScoreEvent> entered{at(1), at(2), at(3), at(4)};
  EXPECT_EQ(at(4).StaffY, note_staff_y(ClefCode::Bass, "C5", reg.Pic_Scale_Height / 2.0));
  EXPECT_EQ((std::vector<ScoreEvent>{at(1), at(2), at(3), at(4)}), entered);
}

TEST_F(Inserting, AWithdrawnInsertModeEventLeavesTheBarAsItWas) {
  fill({note(1, 0, 10), note(2, 0, 10)});
  const std::vector<Placed> before = bar();
  // A text clicked over the signs at the bar's start: it opens slot 1, but has no beat.
  tool().Tool_State = EventKind::Expression;
  click(60, "C4", 1);
  reg.pending.Beat = 0;
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(at(3), ScoreEvent{});
  // A note without pitch.
  tool().Tool_State = EventKind::Note;
  click(kLeft + 10, "H9", kNoPitch);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), before);
  EXPECT_FALSE(reg.Score_Changed);
}

TEST_F(Inserting, InsertModeTakesTheSameNoteTwice) {
  tool().Tool_State = EventKind::Note;
  click(kLeft, "C4", 60);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  click(kLeft + kBeat, "C4", 60);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(score.count(0, 0, kBar), 2);
  EXPECT_EQ(t.dialogs.beeps(), 0);
}

// Undo puts back the slots of its snapshot's count only: past the count, a slot keeps whatever
// stood there last. The event entered next opens that slot, and nothing of what it held may decide
// where the new event stands or whether it is taken.
class InsertingAfterUndo : public Inserting {
 protected:
  // The bar emptied as an Undo of the entries in it leaves it: its events past its end.
  void undo_entries() { score.count(0, 0, kBar) = 0; }
};

TEST_F(InsertingAfterUndo, TheNoteTakenBackIsNoDuplicateOfTheOneEnteredAgain) {
  tool().Tool_State = EventKind::Note;
  tool().Current_Part = 1;
  add(kLeft + kBeat);
  const ScoreEvent entered = at(1);
  undo_entries();
  add(kLeft + kBeat);
  ASSERT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_EQ(t.dialogs.beeps(), 0);
  EXPECT_EQ(std::make_tuple(at(1).Value, at(1).GlyphChar, at(1).StaffY),
            std::make_tuple(entered.Value, entered.GlyphChar, entered.StaffY));
}

TEST_F(InsertingAfterUndo, AClefTakenBackPlacesNoNoteFittedWhereItStood) {
  put(ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 1, .Value = ClefCode::Bass});
  undo_entries();
  tool().Tool_State = EventKind::Note;
  tool().Duration_Code = DurationCode::Crot;
  // Clicked on beat 3 of the empty bar, the note is fitted to beat 1.
  click(kLeft + 2 * kBeat, "C4", 60);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(score.count(0, 0, kBar), 1);
  const ScoreEvent entered = at(1);
  EXPECT_EQ(std::make_tuple(entered.Kind, entered.Beat, entered.Ticks),
            std::make_tuple(EventKind::Note, 1, 0));
  EXPECT_EQ(entered.StaffY, note_staff_y(ClefCode::Treble, "C4", reg.Pic_Scale_Height / 2.0));
  EXPECT_EQ(at(1), entered);
}

TEST_F(Inserting, AnInsertModeNoteThatDoesNotFitOverflowsWithABeep) {
  fill({note(1, 0, 12), note(3, 0, 12)});
  tool().Tool_State = EventKind::Note;
  click(kLeft + 3.5 * kBeat, "C4", 60);
  Notation_AddNote(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(last().Kind, EventKind::Overflow);
  EXPECT_EQ(t.dialogs.beeps(), 1);
}

}  // namespace
}  // namespace vellora
