#include "editing/tie_slur_tool.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "config/program_folder.h"
#include "editing/event_deletion.h"
#include "editing/notation_clipboard.h"
#include "rhythm/span_fixture.h"
#include "score/bar_ordering.h"
#include "score/undo_snapshot.h"
#include "support/pitch_names.h"
#include "support/score_consistency.h"
#include "windows/common/pointer_entry.h"
#include "windows/settings/preferences_file.h"

namespace vellora {
namespace {

using test::Placed;

using test::E4, test::F4, test::G4;

class TieSlurTool : public test::SpanTest {
 protected:
  TieSlurTool() {
    app.tool.Edit_Mode = EditMode::ModeTie;
    app.tool.Tool_State = TieTool;
    app.tool.Duration_Code = DurationCode::Crot;
    app.tool.Tuplet_Shift = false;
  }

  // A double-click of the tool at (beat, tick) of a bar of stave 0, on the event in `slot` (0 for
  // none), at the point (x, y) of the bar's stave picture.
  void click(int page, int b, int slot, int beat, int tick, double x = 300, double y = 800, int stave = 0) {
    reg.Current_Page = static_cast<int16_t>(page);
    reg.Current_Line = static_cast<int16_t>((b - 1) / 2 * score.Staves_Per_System + stave);
    reg.Current_Stave = static_cast<int16_t>(stave);
    reg.Current_Bar = static_cast<int16_t>(b);
    reg.Current_Slot = static_cast<int16_t>(slot);
    reg.pending.Beat = static_cast<int16_t>(beat);
    reg.pending.Ticks = tick;
    reg.Mouse_X = static_cast<float>(x);
    reg.Mouse_Y = static_cast<float>(y);
    Notation_Slur(app.edit_context(), PointerEntry(app.reg).at());
  }
  // The span event of `kind` in a bar of stave 0.
  const ScoreEvent* span(int16_t kind, int b, int page = 0) const {
    for (int i = 1; i <= score.count(page, 0, b); ++i)
      if (at(i, 0, b, page).kind_code() == kind) return &at(i, 0, b, page);
    return nullptr;
  }
  int spans_in(int b, int page = 0) const {
    int n = 0;
    for (int i = 1; i <= score.count(page, 0, b); ++i) {
      const int16_t kind = at(i, 0, b, page).kind_code();
      n += kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd;
    }
    return n;
  }
  static auto fields(const ScoreEvent& e) {
    return std::make_tuple(e.Beat, e.Ticks, e.Value, e.PartnerId, e.EventId, e.Flags, e.GlyphY, e.StaffY,
                           e.Duration);
  }
};

TEST_F(TieSlurTool, TwoDoubleClicksOnNotesLinkThemWithASpanEventInEachBar) {
  entered(1, 0, E4, DurationCode::Crot, 1);                         // id 1, bar 3
  entered(2, 0, G4, DurationCode::Crot, 1, EventKind::Note, 0, 5);  // id 2, bar 5
  app.tool.Current_Part = 1;
  click(0, kBar, 1, 1, 5, 300.5, 799.5);
  // The first end is marked, nothing is inserted yet.
  EXPECT_EQ(app.tool.Slur_Click_State, 1);
  ASSERT_TRUE(app.notation_window.slur_mark().has_value());
  const NotationWindow::ArcMark& mark = *app.notation_window.slur_mark();
  EXPECT_EQ(std::make_tuple(mark.picture, mark.x, mark.y, mark.radius, mark.aspect),
            std::make_tuple(2, 320.5, 849.5, 15.0, 0.4));
  EXPECT_NEAR(mark.start, 3.492063, 1e-6);
  EXPECT_NEAR(mark.end, 5.936508, 1e-6);
  EXPECT_EQ(score.count(0, 0, kBar), 1);

  click(0, 5, 1, 2, 7, 900, 600);
  EXPECT_EQ(app.tool.Slur_Click_State, 0);
  ASSERT_NE(span(EventKind::TieSlurEnd, 5), nullptr);
  ASSERT_NE(span(EventKind::TieSlurStart, kBar), nullptr);
  // Both ends snapped to their notes, at the first click's point rounded, in the part.
  EXPECT_EQ(fields(*span(EventKind::TieSlurEnd, 5)), std::make_tuple(2, 0, 2, 4, 3, 1, 300, 800, 0.0f));
  EXPECT_EQ(fields(*span(EventKind::TieSlurStart, kBar)), std::make_tuple(1, 0, 1, 3, 4, 1, 300, 800, 0.0f));
  // A span end and start stand before the note of their time.
  EXPECT_EQ(bar(0, kBar),
            (std::vector<Placed>{{EventKind::TieSlurStart, 1, 0, 4}, {EventKind::Note, 1, 0, 1}}));
  expect_locator_current(0, kBar);
  expect_locator_current(0, 5);
  EXPECT_FALSE(app.notation_window.slur_mark().has_value());
  EXPECT_FALSE(app.notation_window.page_redraws().empty());
  // The tool and the note value are the user's again; the cursor is on the second note.
  EXPECT_EQ(std::make_tuple(app.tool.Tool_State, app.tool.Duration_Code, reg.Current_Slot),
            std::make_tuple(TieTool, DurationCode::Crot, 2));
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_TRUE(t.dialogs.asked().empty());
}

TEST_F(TieSlurTool, ASlurAcrossPagesPutsEachEndOnItsPageAndShowsTheSecondPageAgain) {
  test::make_empty_score(app, 2, 20, 1);
  entered(4, 0, E4, DurationCode::Crot, 0, EventKind::Note, 0, 9, 0);
  entered(1, 0, G4, DurationCode::Crot, 0, EventKind::Note, 0, 1, 1);
  click(0, 9, 1, 4, 0);
  click(1, 1, 4, 1, 0);
  EXPECT_EQ(reg.Current_Page, 1);
  ASSERT_NE(span(EventKind::TieSlurStart, 9, 0), nullptr);
  ASSERT_NE(span(EventKind::TieSlurEnd, 1, 1), nullptr);
  EXPECT_EQ(span(EventKind::TieSlurStart, 9, 0)->PartnerId, span(EventKind::TieSlurEnd, 1, 1)->EventId);
  EXPECT_EQ(span(EventKind::TieSlurEnd, 1, 1)->PartnerId, span(EventKind::TieSlurStart, 9, 0)->EventId);
}

// A slur from bar 9 of page 0 to bar 1 of page 1, the notes at its ends entered first.
class SlurAcrossPages : public TieSlurTool {
 protected:
  SlurAcrossPages() {
    test::make_empty_score(app, 2, 20, 1);
    entered(4, 0, E4, DurationCode::Crot, 0, EventKind::Note, 0, 9, 0);
    entered(1, 0, G4, DurationCode::Crot, 0, EventKind::Note, 0, 1, 1);
  }
  void link() {
    click(0, 9, 1, 4, 0);
    click(1, 1, 4, 1, 0);
  }
  // The events of a bar of stave 0, whole.
  static std::vector<ScoreEvent> events_of(const ScoreTables& tables, int b, int page) {
    std::vector<ScoreEvent> events;
    for (int i = 1; i <= tables.count(page, 0, b); ++i) events.push_back(tables.event(page, 0, b, i));
    return events;
  }
  // Undo leaves both pages as they were before the edit, and every numbered event where the
  // locator sends it; a second Undo has nothing left to put back.
  void expect_undo_puts_back(const ScoreTables& before) {
    ASSERT_TRUE(Notation_Undo(app.edit_context()));
    EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
    for (const int page : {0, 1})
      for (const int b : {1, 9}) {
        SCOPED_TRACE(testing::Message() << "page " << page << ", bar " << b);
        EXPECT_EQ(events_of(score, b, page), events_of(before, b, page));
      }
    EXPECT_FALSE(Notation_Undo(app.edit_context()));
  }
};

// The second click takes the undo snapshot of its own page, as every double-click does; the start
// goes in on the first click's page, moving the note there on by a slot.
TEST_F(SlurAcrossPages, UndoOfTheLinkPutsBackTheFirstClicksPageToo) {
  click(0, 9, 1, 4, 0);
  const ScoreTables before = score;
  reg.Current_Page = 1;
  Notation_Save_Undo(score, reg);
  click(1, 1, 4, 1, 0);
  ASSERT_EQ(spans_in(9, 0) + spans_in(1, 1), 2);
  expect_undo_puts_back(before);
}

// Deleting the start deletes the end on the next page, moving the note there back by a slot.
TEST_F(SlurAcrossPages, UndoOfDeletingOneEndPutsBackThePageOfTheOther) {
  link();
  const ScoreTables before = score;
  const ScoreEvent* start = span(EventKind::TieSlurStart, 9, 0);
  ASSERT_NE(start, nullptr);
  select(score.Event_Locator(start->EventId).Slot, 0, 9, 0);
  reg.Current_Line = 8;
  Notation_Save_Undo(score, reg);
  Notation_DelNote(app.edit_context());
  ASSERT_EQ(spans_in(9, 0) + spans_in(1, 1), 0);
  expect_undo_puts_back(before);
}

// An edit after the link that changes nothing keeps the link's snapshot, its other page and all.
TEST_F(SlurAcrossPages, AnEditThatChangesNothingLeavesBothPagesToUndo) {
  click(0, 9, 1, 4, 0);
  const ScoreTables before = score;
  reg.Current_Page = 1;
  Notation_Save_Undo(score, reg);
  click(1, 1, 4, 1, 0);
  select(0, 0, 1, 1);
  Notation_Del_Block(app.edit_context());  // nothing is selected
  ASSERT_EQ(spans_in(9, 0) + spans_in(1, 1), 2);
  expect_undo_puts_back(before);
}

// The user sees the cursor after the second click: it stays on the page clicked, at the first
// end's bar and time, where the start was entered last; the second note is selected.
TEST_F(TieSlurTool, AfterASlurAcrossPagesTheCursorIsOnThePageClickedAtTheFirstEnd) {
  test::make_empty_score(app, 2, 20, 1);
  entered(4, 0, E4, DurationCode::Crot, 0, EventKind::Note, 0, 9, 0);
  entered(2, 0, G4, DurationCode::Crot, 0, EventKind::Note, 0, 1, 1);
  click(0, 9, 1, 4, 5);
  click(1, 1, 4, 2, 9, 900, 600);
  ASSERT_NE(span(EventKind::TieSlurEnd, 1, 1), nullptr);
  EXPECT_EQ(std::make_tuple(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.pending.Beat,
                            reg.pending.Ticks),
            std::make_tuple(1, 0, 9, 4, 0));
  EXPECT_EQ(score.event(1, 0, 1, reg.Current_Slot).Value, G4);
}

// A second click at the first one's place snaps the cursor to the picked note's time and enters
// nothing.
TEST_F(TieSlurTool, ASecondClickAtTheFirstPlaceLeavesTheCursorOnThePickedNotesTime) {
  entered(2, 0, E4, DurationCode::Crot);
  click(0, kBar, 1, 2, 0);
  click(0, kBar, 1, 2, 7);
  EXPECT_EQ(spans_in(kBar), 0);
  EXPECT_EQ(std::make_tuple(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.pending.Beat,
                            reg.pending.Ticks),
            std::make_tuple(0, 0, kBar, 2, 0));
}

TEST_F(TieSlurTool, ASecondClickAtTheFirstPlaceAndTimeInsertsNothingAndEndsThePair) {
  entered(1, 0, G4, DurationCode::Crot, 0, EventKind::ChordNote);
  entered(1, 0, E4, DurationCode::Crot);
  click(0, kBar, 1, 1, 0);
  click(0, kBar, 2, 1, 0);  // the other note of the chord
  EXPECT_EQ(score.count(0, 0, kBar), 2);
  EXPECT_EQ(app.tool.Slur_Click_State, 0);
  click(0, kBar, 2, 1, 0);
  EXPECT_EQ(app.tool.Slur_Click_State, 1);  // a new pair begins
}

struct TieCase {
  int16_t first;
  int16_t second_before;
  int16_t second_value;
  int16_t second_after;
  int16_t key = 0;
};
class TyingAccidentals : public TieSlurTool, public ::testing::WithParamInterface<TieCase> {};

TEST_P(TyingAccidentals, TheSecondNoteOfATieTakesTheFirstNotesAccidentalInForce) {
  const TieCase& c = GetParam();
  score.Bar_Table(kBar).Key = c.key;
  entered(1, 0, F4, DurationCode::Crot).Accidental = c.first;
  entered(3, 0, c.second_value, DurationCode::Crot).Accidental = c.second_before;
  click(0, kBar, 1, 1, 0);
  click(0, kBar, 2, 3, 0);
  const ScoreEvent* second = nullptr;
  for (int i = 1; i <= score.count(0, 0, kBar); ++i)
    if (at(i).EventId == 2) second = &at(i);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Accidental, c.second_after);
}

INSTANTIATE_TEST_SUITE_P(
    Accidentals, TyingAccidentals,
    ::testing::Values(TieCase{AccidentalCode::Sharp, 0, F4, AccidentalCode::KeySharp},
                      TieCase{AccidentalCode::DoubleFlat, 0, F4, AccidentalCode::KeyDoubleFlat},
                      TieCase{AccidentalCode::Natural, 0, F4, AccidentalCode::ImpliedNatural},
                      // In G major, where F is sharp by the key.
                      TieCase{AccidentalCode::KeySharp, 0, F4, AccidentalCode::KeySharp, 1},
                      TieCase{AccidentalCode::NoAccidental, AccidentalCode::Flat, F4, AccidentalCode::Flat},
                      // A slur between two pitches carries nothing.
                      TieCase{AccidentalCode::Sharp, 0, G4, 0}));

TEST_F(TieSlurTool, AClickOnEmptySpaceGivesItsEndNoNoteAndTheClickedTime) {
  entered(1, 0, E4, DurationCode::Crot);
  click(0, kBar, 1, 1, 0);
  click(0, kBar, 0, 3, 40);
  const ScoreEvent* end = span(EventKind::TieSlurEnd, kBar);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::make_tuple(end->Beat, end->Ticks, end->Value), std::make_tuple(3, 40, 0));
  EXPECT_EQ(span(EventKind::TieSlurStart, kBar)->Value, 1);
}

TEST_F(TieSlurTool, AFirstNoteDeletedBeforeTheSecondClickLeavesItsEndWithoutANote) {
  entered(1, 0, E4, DurationCode::Crot);
  entered(3, 0, E4, DurationCode::Crot);
  click(0, kBar, 1, 1, 0);
  select(1);
  reg.Current_Line = 2;
  Notation_DelNote(app.edit_context());
  click(0, kBar, 1, 3, 0);  // the second note, now in slot 1
  EXPECT_EQ(span(EventKind::TieSlurStart, kBar)->Value, 0);
  EXPECT_EQ(span(EventKind::TieSlurEnd, kBar)->Value, 2);
}

struct ChordCase {
  std::vector<int16_t> second_chord;  // chord notes of the second chord, top first
  int pairs;
};
class TyingChords : public TieSlurTool, public ::testing::WithParamInterface<ChordCase> {};

TEST_P(TyingChords, WithShiftHeldTheChordNotesBeforeTheTwoNotesAreLinkedPairByPair) {
  const ChordCase& c = GetParam();
  app.tool.Tuplet_Shift = true;
  entered(1, 0, 79, DurationCode::Crot, 0, EventKind::ChordNote);
  entered(1, 0, 76, DurationCode::Crot, 0, EventKind::ChordNote);
  entered(1, 0, 72, DurationCode::Crot);
  for (const int16_t value : c.second_chord)
    entered(1, 0, value, DurationCode::Crot, 0, EventKind::ChordNote, 0, 5);
  entered(1, 0, 72, DurationCode::Crot, 0, EventKind::Note, 0, 5);
  click(0, kBar, 3, 1, 0);
  click(0, 5, score.count(0, 0, 5), 1, 0);
  EXPECT_EQ(spans_in(kBar), c.pairs);
  EXPECT_EQ(spans_in(5), c.pairs);
  // Every start names its end and the note at its point; equal pitches pair up.
  for (int i = 1; i <= score.count(0, 0, kBar); ++i) {
    const ScoreEvent& start = at(i);
    if (start.Kind != EventKind::TieSlurStart) continue;
    const ScoreEvent* end = locate_event(score, start.PartnerId);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->PartnerId, start.EventId);
    EXPECT_EQ(locate_event(score, start.Value)->Value, locate_event(score, end->Value)->Value);
  }
  // The pass ends at the span end entered before the second note: the cursor is left in that
  // note's bar, at the time where the last start was entered.
  EXPECT_EQ(std::make_tuple(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.pending.Beat,
                            reg.pending.Ticks),
            std::make_tuple(0, 0, 5, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Chords, TyingChords,
                         ::testing::Values(ChordCase{{79, 76}, 3},
                                           // The pass stops at the first pitches that differ.
                                           ChordCase{{77, 76}, 2}, ChordCase{{}, 1}));

TEST_F(TieSlurTool, WithoutShiftOnlyTheTwoNotesAreLinked) {
  entered(1, 0, 76, DurationCode::Crot, 0, EventKind::ChordNote);
  entered(1, 0, 72, DurationCode::Crot);
  entered(3, 0, 76, DurationCode::Crot, 0, EventKind::ChordNote);
  entered(3, 0, 72, DurationCode::Crot);
  click(0, kBar, 2, 1, 0);
  click(0, kBar, 4, 3, 0);
  EXPECT_EQ(spans_in(kBar), 2);
}

TEST_F(TieSlurTool, AFirstClickLeftPendingIsForgottenWhenTheScoreIsMadeAgain) {
  entered(1, 0, E4, DurationCode::Crot);
  click(0, kBar, 1, 1, 0);
  ASSERT_EQ(app.tool.Slur_Click_State, 1);
  // File New and the imports make the new score by reading the preferences.
  test::write_bytes(t.folder / kPreferencesFile,
                    test::file_bytes(installed_data_folder() / kPreferencesFile));
  Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
  EXPECT_EQ(app.tool.Slur_Click_State, 0);
}

TEST_F(TieSlurTool, EventIdsBeyondSixteenBitsStillMakeATie) {
  score.Last_Event_Id = 70000;
  entered(1, 0, F4, DurationCode::Crot).Accidental = AccidentalCode::Sharp;
  entered(3, 0, F4, DurationCode::Crot);
  click(0, kBar, 1, 1, 0);
  click(0, kBar, 2, 3, 0);
  const ScoreEvent* end = span(EventKind::TieSlurEnd, kBar);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Value, 70002);
  EXPECT_EQ(span(EventKind::TieSlurStart, kBar)->Value, 70001);
  // Ordering the bar again keeps the tied note's sharp in force: it knows the note is tied.
  Notation_ReOrder(app.model_context(), 0, kBar);
  EXPECT_EQ(locate_event(score, 70002)->Accidental, AccidentalCode::KeySharp);
}

TEST_F(TieSlurTool, DeletingEitherEndDeletesTheTieOrSlur) {
  for (const int16_t kind : {EventKind::TieSlurStart, EventKind::TieSlurEnd}) {
    SCOPED_TRACE(kind);
    test::make_empty_score(app, 2, 20);
    entered(1, 0, E4, DurationCode::Crot);
    entered(2, 0, G4, DurationCode::Crot, 0, EventKind::Note, 0, 5);
    click(0, kBar, 1, 1, 0);
    click(0, 5, 1, 2, 0);
    const ScoreEvent* end = span(kind, kind == EventKind::TieSlurStart ? kBar : 5);
    ASSERT_NE(end, nullptr);
    const EventLocation at_end = score.Event_Locator(end->EventId);
    select(at_end.Slot, 0, at_end.Bar);
    reg.Current_Line = static_cast<int16_t>((at_end.Bar - 1) / 2 * 2);
    Notation_DelNote(app.edit_context());
    EXPECT_EQ(spans_in(kBar) + spans_in(5), 0);
    EXPECT_EQ(score.count(0, 0, kBar) + score.count(0, 0, 5), 2);
  }
}

}  // namespace
}  // namespace vellora
