// Edits that would make the score larger than a score file loads are refused before they change
// anything, with a message that says why; the same edits where there is room are made.

#include "editing/room_for_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/editing_model_fixture.h"
#include "editing/event_insertion.h"
#include "editing/notation_clipboard.h"
#include "score/bar_geometry.h"
#include "score/note_glyph.h"
#include "score/pitch_spelling.h"
#include "support/score_at_file_limit.h"
#include "support/score_consistency.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::kLimitScoreFullBar;
using test::note;

class EditsAtTheFileLimit : public test::EditingModelTest {
 protected:
  void SetUp() override {
    test::make_score_at_file_limit(model.score);
    reg.Score_Changed = false;
  }

  // What the press leaves for a crotchet C4 clicked at beat 2 of bar `bar` of the first page.
  void click(int bar) {
    reg.Current_Page = 0;
    reg.Current_Line = static_cast<int16_t>((bar - 1) / 2);
    reg.Current_Stave = 0;
    reg.Current_Bar = static_cast<int16_t>(bar);
    reg.Current_Slot = 0;
    Notation_Get_BarOs(model.context(), 0, static_cast<int16_t>(bar));
    const double beat = Notation_Beat_Width(model.layout, 4, 4);
    reg.Mouse_X = static_cast<float>(model.layout.Bar_Left + model.layout.Bar_Left_Room + beat);
    reg.Mouse_Y = 700;
    reg.pending.Beat = 2;
    reg.pending.Ticks = 0;
    reg.Note_Name = "C4";
    reg.pending.Value = 60;
    reg.pending.Accidental = 0;
    reg.pending.Flags = 0;
    reg.pending.PartnerId = 0;
    reg.Mouse_Button = 1;
    model.tool.Tool_State = EventKind::Note;
    model.tool.Duration_Code = 10;
    model.tool.Quantise = 8;
    load_bar_key(score, reg, static_cast<int16_t>(bar));
    Notation_Get_Note_Char(model.context(), PointerEntry(model.reg).at());
  }

  void expect_refused(const ScoreTables& before) {
    EXPECT_EQ(model.dialogs.messages(), std::vector<std::string>{kNoRoomForEvents});
    EXPECT_EQ(test::score_difference(before, score), std::nullopt);
    EXPECT_FALSE(reg.Score_Changed);
  }
};

TEST_F(EditsAtTheFileLimit, ANoteEnteredIntoAFullBarIsRefusedAndOneWithRoomIsEntered) {
  struct Case {
    const char* mode;
    std::function<void(const EditContext&)> enter;
  };
  const Case cases[] = {
      {"Add", [&](const EditContext& ctx) { Notation_Over_Write_Note(ctx, PointerEntry(model.reg).at()); }},
      {"Insert", [&](const EditContext& ctx) { Notation_AddNote(ctx, PointerEntry(model.reg).at()); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    model.dialogs.forget();
    const ScoreTables before = score;
    click(kLimitScoreFullBar);
    c.enter(model.edit_context());
    expect_refused(before);

    model.dialogs.forget();
    const int count = score.count(0, 0, 5);
    click(5);
    c.enter(model.edit_context());
    EXPECT_EQ(score.count(0, 0, 5), count + 1);
    EXPECT_TRUE(model.dialogs.messages().empty());
    reg.Score_Changed = false;
  }
}

TEST_F(EditsAtTheFileLimit, APasteThatWouldOverfillABarIsRefusedAndOneWithRoomIsPasted) {
  fill({note(1, 0, 10), note(2, 0, 10, 64)});
  for (int slot = 1; slot <= 2; ++slot) score.event(0, 0, kBar, slot).StaffY = 700;
  select_rectangle(130, 600, 400, 200);
  ASSERT_EQ(Notation_Copy(model.edit_context()), 2);
  reg.Score_Changed = false;
  const ScoreTables before = score;
  select(0, 0, kLimitScoreFullBar);
  Notation_Paste(model.edit_context());
  expect_refused(before);

  model.dialogs.forget();
  select(0, 0, 6);
  Notation_Paste(model.edit_context());
  EXPECT_EQ(score.count(0, 0, 6), 2);
  EXPECT_TRUE(model.dialogs.messages().empty());
}

// A page whose snapshot holds a bar fuller than any the score has now comes back only when the
// score can still be saved and loaded with it.
TEST_F(EditsAtTheFileLimit, AnUndoThatWouldOverfillTheScoreIsRefused) {
  take_undo_snapshot(score, 0);
  score.Undo_Page.redim_preserve({0, score.Bars_Per_Page(), kNewScoreEventsPerBar + 1});
  score.Undo_Page(0, kLimitScoreFullBar, 0).Kind = kNewScoreEventsPerBar + 1;
  score.Undo_Page(0, kLimitScoreFullBar, kNewScoreEventsPerBar + 1) = note(4, 32, 8);
  const ScoreTables before = score;
  EXPECT_FALSE(Notation_Undo(model.edit_context()));
  EXPECT_EQ(model.dialogs.messages(),
            std::vector<std::string>{
                "The edit cannot be undone: the score would be too large to save and load again."});
  EXPECT_EQ(test::score_difference(before, score), std::nullopt);

  // The same snapshot within the slots the score has comes back.
  model.dialogs.forget();
  score.Undo_Page(0, kLimitScoreFullBar, 0).Kind = kNewScoreEventsPerBar - 1;
  EXPECT_TRUE(Notation_Undo(model.edit_context()));
  EXPECT_EQ(score.count(0, 0, kLimitScoreFullBar), kNewScoreEventsPerBar - 1);
  EXPECT_TRUE(model.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora
