/*
 * Checks that a tie or slur made straight from two given ends gives the same events as the tool's
 * two clicks, without using the pointer or disturbing the user's tool. Notes are entered first,
 * their places and ids are gathered into a TieSlurEnds, and link_tie_slur turns that into a start
 * event and an end event that name each other. The tests then find these events by id and compare
 * their fields, their order in the bar and the state around them. Expected ids depend on the order
 * in which events are made, so entering notes in another order changes the numbers.
 */
#include "editing/tie_slur_link.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "base/failure.h"
#include "base/failure_scope.h"
#include "editing/tie_slur_tool.h"
#include "rhythm/span_fixture.h"
#include "support/pitch_names.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::Placed;

using test::F4, test::G4;

class TieSlurLink : public test::SpanTest {
 protected:
  // The ends from the note in `from` to the note in `to` (slots of stave 0), at a point of the
  // first given by the caller, as a loader gives them.
  TieSlurEnds ends(int from_bar, int from_slot, int to_bar, int to_slot) {
    // Both notes must already be entered, because their time and id are copied from the score
    // here. A link made afterwards can move them to other slots.
    const ScoreEvent& first = at(from_slot, 0, from_bar);
    const ScoreEvent& second = at(to_slot, 0, to_bar);
    // A place reads page, stave, bar, beat, ticks. The fractional points below let the tests see
    // rounding: 310.4 becomes 310, 820.6 becomes 821 and 555.5 becomes 556.
    return TieSlurEnds{.start = {0, 0, static_cast<int16_t>(from_bar), first.Beat, first.Ticks},
                       .end = {0, 0, static_cast<int16_t>(to_bar), second.Beat, second.Ticks},
                       .start_note = first.EventId,
                       .end_note = second.EventId,
                       .start_x = 310.4f,
                       .start_y = 820.6f,
                       .end_x = 555.5f,
                       .part = 2};
  }
  // Looking up by id still works after a link has put new events before the notes, when a slot
  // number would point at something else.
  const ScoreEvent* find(int32_t id) { return locate_event(score, id); }
  // The event's own id and its flags are left out, as the tests check those separately.
  static auto span_fields(const ScoreEvent& e) {
    return std::make_tuple(e.Kind, e.Beat, e.Ticks, e.Value, e.PartnerId, e.part(), e.EntryX, e.GlyphY,
                           e.StaffY);
  }
};

TEST_F(TieSlurLink, TheEndsButtonTurnsTheStemsAndThePointerIsNeitherReadNorMoved) {
  struct Case {
    int16_t pointer_button;
    int16_t ends_button;
    bool turned;
  };
  // The first two cases set the two buttons against each other, so a link that read the pointer's
  // button would fail both of them.
  const Case cases[] = {{2, 1, false}, {1, 2, true}, {2, 2, true}, {0, 1, false}};
  int bar = 4;
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.pointer_button << " ends " << c.ends_button);
    // Each case in a bar of its own.
    ++bar;
    entered(1, 0, F4, DurationCode::Crot, 0, EventKind::Note, 0, bar);
    entered(3, 0, G4, DurationCode::Crot, 0, EventKind::Note, 0, bar);
    reg.Mouse_X = 42;
    reg.Mouse_Y = 43;
    reg.Mouse_Button = c.pointer_button;
    TieSlurEnds e = ends(bar, 1, bar, 2);
    e.button = c.ends_button;
    const TieSlurPair pair = link_tie_slur(app.edit_context(), e);
    ASSERT_NE(pair.start_id, 0);
    ASSERT_NE(pair.end_id, 0);
    for (int32_t id : {pair.start_id, pair.end_id}) {
      EXPECT_EQ((find(id)->Flags & EventFlags::StemFlip) != 0, c.turned) << id;
      // Both events take the second point's x, 555.5 rounded to 556, and not the pointer's 42.
      EXPECT_EQ(find(id)->EntryX, 556) << id;
    }
    EXPECT_EQ(std::make_tuple(reg.Mouse_X, reg.Mouse_Y, reg.Mouse_Button),
              std::make_tuple(42.0f, 43.0f, c.pointer_button));
  }
}

TEST_F(TieSlurLink, LinksTwoNotesAsTheToolDoesAndLeavesTheUsersToolAlone) {
  entered(1, 0, F4, DurationCode::Crot).Accidental = AccidentalCode::Sharp;  // id 1
  entered(3, 0, F4, DurationCode::Crot);                                     // id 2
  // The user's tool, part and a first click still waiting.
  app.tool.Tool_State = EventKind::Note;
  app.tool.Duration_Code = DurationCode::Quav;
  app.tool.Current_Part = 0;
  // A link that went through the tool's own click state would take this waiting click as its first
  // end, or clear it.
  app.tool.Slur_Click_State = 1;

  const TieSlurPair pair = link_tie_slur(app.edit_context(), ends(kBar, 1, kBar, 2));

  // The end event is made before the start event, so after notes 1 and 2 it gets id 3 and the
  // start gets id 4.
  ASSERT_EQ(std::make_tuple(pair.start_id, pair.end_id), std::make_tuple(4, 3));
  // Both at the first point's height and x, the second point's entry x, in the given part.
  EXPECT_EQ(span_fields(*find(4)), std::make_tuple(EventKind::TieSlurStart, 1, 0, 1, 3, 2, 556, 310, 821));
  // Value holds the id of the note at that end and PartnerId the id of the other event: the end
  // names note 2 and event 4, the start names note 1 and event 3.
  EXPECT_EQ(span_fields(*find(3)), std::make_tuple(EventKind::TieSlurEnd, 3, 0, 2, 4, 2, 556, 310, 821));
  // The tied note keeps the first one's sharp, as a sharp in force.
  EXPECT_EQ(find(2)->Accidental, AccidentalCode::KeySharp);
  // Outside a loader the bar is ordered: each span event stands before its note.
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::TieSlurStart, 1, 0, 4},
                                        {EventKind::Note, 1, 0, 1},
                                        {EventKind::TieSlurEnd, 3, 0, 3},
                                        {EventKind::Note, 3, 0, 2}}));
  // Ordering the bar moves events to new slots, so the table that finds them by id has to follow.
  expect_locator_current();
  EXPECT_EQ(std::make_tuple(app.tool.Tool_State, app.tool.Duration_Code, app.tool.Current_Part,
                            app.tool.Slur_Click_State),
            std::make_tuple(EventKind::Note, DurationCode::Quav, 0, 1));
  EXPECT_TRUE(t.dialogs.asked().empty());
}

TEST_F(TieSlurLink, WhatALinkLeavesOut) {
  struct Case {
    const char* name;
    // Changes the ends from the first note (bar 3) to the second (bar 5).
    void (*change)(TieSlurEnds&);
    int events_made;
    // Zero means that the event names no note; the event itself is still made.
    int32_t start_names;  // the note the start event names
    int32_t end_names;
  };
  const Case cases[] = {
      {"both notes", [](TieSlurEnds&) {}, 2, 1, 2},
      {"two places of one time", [](TieSlurEnds& e) { e.end = e.start; }, 0, 0, 0},
      {"an end on empty space", [](TieSlurEnds& e) { e.end_note = 0; }, 2, 1, 0},
      {"a start note deleted since", [](TieSlurEnds& e) { e.start_note = 99; }, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::make_empty_score(app, 2, 20);
    // The id counter restarts for each case, so the two notes are 1 and 2 every time, as the table
    // of cases expects.
    score.Last_Event_Id = 0;
    entered(1, 0, F4, DurationCode::Crot);
    entered(2, 0, G4, DurationCode::Crot, 0, EventKind::Note, 0, 5);
    TieSlurEnds e = ends(kBar, 1, 5, 1);
    c.change(e);
    const int32_t last_id = score.Last_Event_Id;
    const TieSlurPair pair = link_tie_slur(app.edit_context(), e);
    // Each new event takes one id, so the counter's growth is the number of events made: from 2 to
    // 4 for a full link, and none when both ends share one time.
    EXPECT_EQ(score.Last_Event_Id - last_id, c.events_made);
    if (c.events_made == 0) {
      EXPECT_EQ(std::make_tuple(pair.start_id, pair.end_id), std::make_tuple(0, 0));
      continue;
    }
    ASSERT_NE(find(pair.start_id), nullptr);
    ASSERT_NE(find(pair.end_id), nullptr);
    EXPECT_EQ(find(pair.start_id)->Value, c.start_names);
    EXPECT_EQ(find(pair.end_id)->Value, c.end_names);
    EXPECT_EQ(find(pair.end_id)->PartnerId, pair.start_id);
  }
}

TEST_F(TieSlurLink, ALoadersLinksAreOnlyAppendedAndNothingIsDrawn) {
  // With this mode on, the bar is not put in order: the events stay in the order they were made,
  // end (3) before start (4), after both notes.
  reg.Batch_Link_Mode = true;
  entered(1, 0, F4, DurationCode::Crot);
  entered(3, 0, F4, DurationCode::Crot);
  link_tie_slur(app.edit_context(), ends(kBar, 1, kBar, 2));
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1},
                                        {EventKind::Note, 3, 0, 2},
                                        {EventKind::TieSlurEnd, 3, 0, 3},
                                        {EventKind::TieSlurStart, 1, 0, 4}}));
  EXPECT_TRUE(app.notation_window.page_redraws().empty());
  EXPECT_TRUE(app.notation_window.bar_redraws().empty());
}

TEST_F(TieSlurLink, TheToolsTwoClicksMakeWhatTheLinkMakes) {
  // The same two notes linked by the tool and by the function give the same score.
  entered(1, 32, F4, DurationCode::Quav).Accidental = AccidentalCode::Flat;
  entered(2, 0, F4, DurationCode::Crot, 1, EventKind::Note, 0, 5);
  // The snapshots are taken after the notes are entered and before the first click. Both ways then
  // start from the same score and id counter, so even the new ids can be compared.
  const ScoreTables before = score;
  const Registers registers = reg;
  const ToolState tool = app.tool;
  app.tool.Edit_Mode = EditMode::ModeTie;
  app.tool.Tool_State = TieTool;
  app.tool.Current_Part = 1;
  const auto click = [&](int b, int slot, const ScoreEvent& e, float x, float y) {
    reg.Current_Page = 0;
    // A system holds two bars, so whole-number division gives the system: bar 3 is (3 - 1) / 2 = 1
    // and bar 5 is 2, each times the staves in a system.
    reg.Current_Line = static_cast<int16_t>((b - 1) / 2 * score.Staves_Per_System);
    reg.Current_Stave = 0;
    reg.Current_Bar = static_cast<int16_t>(b);
    reg.Current_Slot = static_cast<int16_t>(slot);
    reg.pending.Beat = e.Beat;
    reg.pending.Ticks = e.Ticks;
    reg.Mouse_X = x;
    reg.Mouse_Y = y;
    Notation_Slur(app.edit_context(), PointerEntry(app.reg).at());
  };
  click(kBar, 1, at(1), 310.4f, 820.6f);
  // The height of 700 differs from the first click's 820.6, yet the link is given no second
  // height; equal results show that the first one counts.
  click(5, 1, at(1, 0, 5), 555.5f, 700);
  const ScoreTables by_tool = score;

  score = before;
  reg = registers;
  app.tool = tool;
  TieSlurEnds e = ends(kBar, 1, 5, 1);
  // The helper gives part 2, while the tool worked in part 1, so the part must be matched before
  // comparing.
  e.part = 1;
  link_tie_slur(app.edit_context(), e);
  for (int b : {kBar, 5}) {
    SCOPED_TRACE(b);
    // The counts must agree before the slots are compared, or the loop could read past the tool's
    // last event.
    ASSERT_EQ(score.count(0, 0, b), by_tool.count(0, 0, b));
    for (int i = 1; i <= score.count(0, 0, b); ++i) EXPECT_EQ(at(i, 0, b), by_tool.event(0, 0, b, i));
  }
}

TEST_F(TieSlurLink, TheEndsBetweenTwoEventsAreTheirPlacesAndTheFirstOnesPoint) {
  ScoreEvent& first = entered(2, 16, F4, DurationCode::Quav, 1);
  first.EntryX = 412;
  ScoreEvent& second = entered(1, 0, G4, DurationCode::Crot, 0, EventKind::Note, 1, 6, 0);
  second.EntryX = 198;
  const TieSlurEnds e = ends_between(score, score.Event_Locator(1), score.Event_Locator(2));
  EXPECT_EQ(e.start, (SpanPlace{0, 0, kBar, 2, 16}));
  EXPECT_EQ(e.end, (SpanPlace{0, 1, 6, 1, 0}));
  // The height comes from the first note's StaffY, and the part is the first note's 1, not the
  // second's 0.
  EXPECT_EQ(std::make_tuple(e.start_note, e.end_note, e.start_x, e.start_y, e.end_x, e.part),
            std::make_tuple(1, 2, 412.0f, static_cast<float>(at(1).StaffY), 198.0f, 1));

  // A place past the bar's last event holds none.
  const EventLocation past{0, 0, kBar, 2};
  // The bar holds one event, so slot 2 is the first empty one; it must fail as either end.
  EXPECT_THROW(ends_between(score, score.Event_Locator(1), past), Failure);
  EXPECT_THROW(ends_between(score, past, score.Event_Locator(2)), Failure);
}

}  // namespace
}  // namespace vellora
