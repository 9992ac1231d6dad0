#include "editing/notation_clipboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "editing/editing_fixture.h"
#include "scorefile/load_score_file.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "support/score_consistency.h"
#include "support/temp_folder.h"

namespace vellora {
namespace {

using test::event;
using test::note;

// Bar 3 of stave 0 holds, at StaffY 700: a note at beat 1, a bar line at beat 2 (x 266.25), a
// crescendo marker and a text at beat 3, a note at beat 4.
class NotationClipboard : public test::EditingTest {
 protected:
  void SetUp() override {
    score.Text_Strings(0) = "dolce";
    ScoreEvent text = event(EventKind::Expression, 3, 0, 0, 0);
    text.GlyphChar = 0;
    fill({note(1, 0, 10), event(EventKind::BarLine, 2, 0, 0, 252), event(EventKind::Crescendo, 3, 0, 0, 129),
          text, note(4, 0, 10, 67)});
    for (int i = 1; i <= 5; ++i) score.event(0, 0, kBar, i).StaffY = 700;
  }
  // A rectangle from beat 2 to beat 3 of bar 3, around StaffY 700.
  void select_middle() { select_rectangle(260, 600, 140, 200); }
  std::vector<int> copied_kinds() const {
    std::vector<int> kinds;
    for (int i = 1; i <= score.Copy_Buffer.at(0).Kind; ++i) kinds.push_back(score.Copy_Buffer.at(i).Kind);
    return kinds;
  }
  void paste_into(int bar) {
    select(0, 0, bar);
    Notation_Paste(app.edit_context());
  }
};

TEST_F(NotationClipboard, CopyTakesTheBlockKindsInsideTheRectangleAndChangesNothing) {
  take_undo_snapshot(score, 0);
  put(note(1, 32, 10, 64), 0, 5);  // an edit after the snapshot
  const auto before = bar();
  select_middle();
  EXPECT_EQ(Notation_Copy(app.edit_context()), 2);
  EXPECT_EQ(copied_kinds(), (std::vector<int>{EventKind::BarLine, EventKind::Expression}));
  EXPECT_EQ(score.Copy_Buffer.at(2).EventId, at(4).EventId) << "every field as it was";
  EXPECT_EQ(reg.Current_Slot, 4);
  EXPECT_EQ(bar(), before);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page(0, 5, 0).Kind, 0) << "the snapshot is still the one before the last edit";
  const ui::Shape& shape =
      app.notation_window.selection_boxes(2);  // bars 3 and 4 of stave 0: the second system line
  EXPECT_FALSE(shape.visible());
  EXPECT_EQ(shape.bounds().width, 140) << "the rectangle keeps its place for Cut";
}

TEST_F(NotationClipboard, PasteAddsWhatTheBarLacksWithFreshIdsAndTextsOfTheirOwn) {
  select_middle();
  Notation_Copy(app.edit_context());
  const int32_t last_id = score.Last_Event_Id;
  paste_into(5);
  ASSERT_EQ(score.count(0, 0, 5), 2);
  std::vector<int> ids;
  for (int slot = 1; slot <= 2; ++slot) {
    const ScoreEvent& e = at(slot, 0, 5);
    EXPECT_GT(e.EventId, last_id);
    ids.push_back(e.EventId);
  }
  EXPECT_NE(ids[0], ids[1]);
  test::EditingTest::expect_locator_current(0, 5);
  const ScoreEvent& text = at(1, 0, 5).Kind == EventKind::Expression ? at(1, 0, 5) : at(2, 0, 5);
  EXPECT_NE(text.GlyphChar, 0);
  EXPECT_EQ(score.Text_Strings(text.GlyphChar), "dolce");
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page_Number, 0);
  EXPECT_EQ(score.Undo_Page(0, 5, 0).Kind, 0) << "the snapshot holds the bar as it was before";

  // Pasting again, or into the bar it came from, adds nothing and keeps that snapshot.
  reg.Score_Changed = false;
  for (int target : {5, kBar}) {
    paste_into(target);
    EXPECT_EQ(score.count(0, 0, 5), 2);
    EXPECT_EQ(score.count(0, 0, kBar), 5);
    EXPECT_EQ(score.Undo_Page(0, 5, 0).Kind, 0);
    EXPECT_FALSE(reg.Score_Changed);
  }
}

struct PastedPart {
  const char* name;
  int32_t part;          // of the notes, those in the bar and those pasted
  int16_t palette_part;  // the palette's, at the paste
};
class PasteWithAutoBeam : public NotationClipboard, public ::testing::WithParamInterface<PastedPart> {};

// Two beamed demisemiquavers pasted on the second stave beside one entered alone at the same beat:
// with Auto Beam on the bar is grouped again with them, so the score holds what loading it back
// with the palette on their part gives. The paste kept the beams it copied, the rebuild after it
// passes over the staves outside its range (the first alone, as the program starts), and the note
// entered alone was beamed only by the next load; the notes keep their own part, which need not be
// the palette's.
TEST_P(PasteWithAutoBeam, GroupsTheBarAsALoadDoes) {
  const PastedPart& c = GetParam();
  app.settings.Auto_Beam = true;
  constexpr int kStave = 1;
  put(event(EventKind::Note, 1, 0, DurationCode::DSQuav, 50, c.part), kStave, 5);
  ScoreEvent header;
  header.Kind = 2;
  const int32_t beamed = EventFlags::Beamed | EventFlags::StemFlip | c.part;
  score.Copy_Buffer = {header, event(EventKind::Note, 1, 0, DurationCode::DSQuav, 83, beamed),
                       event(EventKind::Note, 1, 8, DurationCode::DSQuav, 62, beamed)};
  app.tool.Current_Part = c.palette_part;
  select(0, kStave, 5);
  Notation_Paste(app.edit_context());
  ASSERT_EQ(score.count(0, kStave, 5), 3);
  const auto beaming = [&] {
    std::vector<std::tuple<int, int, int, int32_t>> notes;
    for (int slot = 1; slot <= score.count(0, kStave, 5); ++slot) {
      const ScoreEvent& e = at(slot, kStave, 5);
      notes.emplace_back(e.Beat, e.Ticks, e.Value, e.Flags & EventFlags::Beamed);
    }
    return notes;
  };
  const auto pasted = beaming();
  const std::filesystem::path file = t.folder / "pasted.vel";
  test::write_bytes(file, write_score_file(score, score_file_settings(app.score_file_context())));
  app.tool.Current_Part = static_cast<int16_t>(c.part);
  ASSERT_TRUE(load_score_from(app.score_file_context(), file.string()));
  EXPECT_EQ(pasted, beaming());
  for (const auto& [beat, tick, value, flag] : pasted) EXPECT_NE(flag, 0) << value;
}

INSTANTIATE_TEST_SUITE_P(Parts, PasteWithAutoBeam,
                         ::testing::Values(PastedPart{"ThePalettesPart", 0, 0},
                                           PastedPart{"TheLowerPartWithThePaletteOnNoPart", 2, 0}),
                         [](const ::testing::TestParamInfo<PastedPart>& param) { return param.param.name; });

TEST_F(NotationClipboard, NothingCopiedPastesNothing) {
  for (bool copied_once : {false, true}) {
    SCOPED_TRACE(copied_once);
    if (copied_once) {
      select_rectangle(0, 0, 10, 10);
      EXPECT_EQ(Notation_Copy(app.edit_context()), 0);
    }
    paste_into(5);
    EXPECT_EQ(score.count(0, 0, 5), 0);
    EXPECT_FALSE(reg.Score_Changed);
  }
}

// The Bar tab leaves the cursor at a measure typed there, also one beyond the page.
TEST_F(NotationClipboard, ACursorAtNoBarOfThePageTakesNoEditOfTheBlock) {
  select_middle();
  Notation_Copy(app.edit_context());
  const auto before = score.Score;
  for (const int16_t bar : {static_cast<int16_t>(score.Bars_Per_Page() + 1), int16_t{0}}) {
    SCOPED_TRACE(bar);
    reg.Current_Bar = bar;
    app.main_frame.Paste_Click();
    app.main_frame.Cut_Click();
    app.main_frame.Del_Sel_Click();
    EXPECT_TRUE(score.Score == before);
    EXPECT_FALSE(reg.Score_Changed);
  }
}

TEST_F(NotationClipboard, AFullTextTableRefusesThePasteAndSaysSo) {
  select_middle();
  Notation_Copy(app.edit_context());
  for (int i = 1; i < kTextStringCount; ++i) score.Text_Strings(i) = "t";
  paste_into(5);
  EXPECT_EQ(score.count(0, 0, 5), 0);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_EQ(t.dialogs.messages(),
            std::vector<std::string>{"The text table is full: the block cannot be pasted."});
}

TEST_F(NotationClipboard, PastePastTheSlotBoundGrowsEveryBar) {
  select_middle();
  Notation_Copy(app.edit_context());
  for (int i = 0; i < kNewScoreEventsPerBar - 1; ++i) put(note(1, i, 0, 40), 0, 5);
  paste_into(5);
  EXPECT_EQ(score.count(0, 0, 5), kNewScoreEventsPerBar + 1);
  EXPECT_EQ(score.Max_Events_Per_Bar, kNewScoreEventsPerBar + 1);
  EXPECT_EQ(score.Undo_Page.bounds()[2], kNewScoreEventsPerBar + 1);
}

TEST_F(NotationClipboard, UndoPutsBackThePageOfItsSnapshotAndShowsIt) {
  select_middle();
  Notation_Copy(app.edit_context());
  const auto before = bar(0, 5);
  const auto copied_from = bar();
  paste_into(5);
  ASSERT_EQ(score.count(0, 0, 5), 2);
  // Paging on after the paste: the snapshot still belongs to page 0.
  app.notation_window.Make_New_Page();
  ASSERT_EQ(reg.Current_Page, 1);
  reg.Score_Changed = false;
  EXPECT_TRUE(Notation_Undo(app.edit_context()));
  EXPECT_EQ(bar(0, 5), before);
  EXPECT_EQ(bar(), copied_from);
  EXPECT_EQ(reg.Current_Page, 0);
  EXPECT_EQ(score.count(1, 0, 1), 3) << "the new page is left alone";
  test::EditingTest::expect_locator_current(0, 1, 1);
  EXPECT_TRUE(reg.Score_Changed);
  // The page is as the snapshot has it: a second Undo has nothing to put back and changes nothing.
  reg.Score_Changed = false;
  reg.Current_Page = 1;
  EXPECT_FALSE(Notation_Undo(app.edit_context()));
  EXPECT_EQ(bar(0, 5), before);
  EXPECT_EQ(reg.Current_Page, 1);
  EXPECT_FALSE(reg.Score_Changed);
}

// The event dialogs enter without a snapshot: a fingering entered on another page after the edit
// undone moved an event of that page to another slot. Undo puts back the page of its snapshot and
// leaves the other page's events, and their locator entries, as they stand.
TEST_F(NotationClipboard, UndoLeavesTheEventsOfAnotherPageADialogMovedSinceWhereTheyStand) {
  app.notation_window.Make_New_Page();
  const auto finger_at = [&](int beat) {
    select(0, 0, kBar, 1);
    reg.pending.Beat = static_cast<int16_t>(beat);
    reg.pending.Ticks = 0;
    app.Fingering.finger_1_check.set_value(1);
    app.Fingering.ok_button.click();
  };
  finger_at(3);
  take_undo_snapshot(score, 0);
  const auto before = bar();
  score.count(0, 0, kBar) = 2;  // the edit of page 0 to undo
  finger_at(2);
  const auto moved = bar(0, kBar, 1);
  ASSERT_EQ(moved.size(), 2U);
  ASSERT_EQ(std::get<1>(moved[1]), 3) << "the first fingering moved on to slot 2";
  EXPECT_TRUE(Notation_Undo(app.edit_context()));
  EXPECT_EQ(bar(), before);
  EXPECT_EQ(bar(0, kBar, 1), moved);
  test::EditingTest::expect_locator_current(0, kBar, 1);
  // The fingering entered after the snapshot keeps its text, as the first one does.
  for (int slot : {1, 2})
    EXPECT_EQ(score.Text_Strings(at(slot, 0, kBar, 1).GlyphChar), " 1") << "slot " << slot;
  EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
  // Nothing the snapshot holds differs from the score any more.
  EXPECT_FALSE(Notation_Undo(app.edit_context()));
}

// The edit undone took out the text "dolce" of page 0, and a fingering entered on page 1 since
// was given its emptied entry. Undo brings "dolce" back to its expression and leaves the fingering
// its own text, on every Undo.
TEST_F(NotationClipboard, UndoGivesTheEventsItPutsBackAndThoseItLeavesTheirOwnTexts) {
  app.notation_window.Make_New_Page();
  take_undo_snapshot(score, 0);
  ASSERT_EQ(at(4).Kind, EventKind::Expression);
  ASSERT_EQ(at(4).GlyphChar, 0);
  score.count(0, 0, kBar) = 3;  // the edit: the text and the last note taken away
  score.Text_Strings(0).clear();
  select(0, 0, kBar, 1);
  reg.pending.Beat = 1;
  reg.pending.Ticks = 0;
  app.Fingering.finger_2_check.set_value(1);
  app.Fingering.ok_button.click();
  ASSERT_EQ(score.count(1, 0, kBar), 1);
  ASSERT_EQ(at(1, 0, kBar, 1).GlyphChar, 0) << "the fingering took the entry emptied";
  for (int undo = 1; undo <= 2; ++undo) {
    Notation_Undo(app.edit_context());
    EXPECT_EQ(score.count(0, 0, kBar), 5);
    EXPECT_EQ(score.Text_Strings(at(4).GlyphChar), "dolce") << "Undo " << undo;
    EXPECT_EQ(score.Text_Strings(at(1, 0, kBar, 1).GlyphChar), " 2") << "Undo " << undo;
  }
  EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
  EXPECT_FALSE(Notation_Undo(app.edit_context()));
}

// A snapshot taken before any event had a number: the numbers a page made since then has given
// its opening signs still find them after the undo.
TEST_F(NotationClipboard, UndoKeepsTheNumbersGivenSinceASnapshotOfAScoreWithoutNumbers) {
  test::make_empty_score(app, 2, 20);
  ASSERT_EQ(score.Last_Event_Id, 0);
  take_undo_snapshot(score, 0);
  app.notation_window.Make_New_Page();
  ASSERT_EQ(score.Last_Event_Id, 6);
  score.event(0, 0, 1, 1).GlyphY += 10;  // an edit of the page the snapshot holds, to undo
  EXPECT_TRUE(Notation_Undo(app.edit_context()));
  for (int stave = 0; stave < 2; ++stave) test::EditingTest::expect_locator_current(stave, 1, 1);
  EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
}

// A press marks the event under the pointer before the edit it starts takes its snapshot. The
// mark was the pointer's, not the score's: the page comes back with no event marked, as a save and
// load would give it back.
TEST_F(NotationClipboard, UndoBringsBackNoEventThePointerMarked) {
  const auto unmarked = bar();
  ScoreEvent& crescendo = score.event(0, 0, kBar, 3);
  crescendo.Kind = static_cast<int16_t>(crescendo.Kind | KindHighlight);
  take_undo_snapshot(score, 0);
  crescendo.Kind = crescendo.kind_code();
  score.count(0, 0, kBar) = 2;  // the edit: the marker, the text and the last note taken away
  EXPECT_TRUE(Notation_Undo(app.edit_context()));
  EXPECT_EQ(bar(), unmarked);
  test::EditingTest::expect_locator_current();
}

TEST_F(NotationClipboard, UndoWithImmediateTranslationTranslatesAgain) {
  for (bool immediate : {false, true}) {
    take_undo_snapshot(score, 0);
    score.count(0, 0, kBar) = 2;  // an edit to undo
    app.settings.Immediate_Translation = immediate;
    translations = 0;
    Notation_Undo(app.edit_context());
    EXPECT_EQ(translations, immediate ? 1 : 0);
  }
}

}  // namespace
}  // namespace vellora
