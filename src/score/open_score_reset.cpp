/*
 * Puts starting values in place of the open score and the state tied to it. Score and registers
 * are each built fresh, given the few values that must survive, then assigned whole.
 */
#include "score/open_score_reset.h"

#include <utility>

#include "ui/rich_text.h"

namespace vellora {

void forget_open_score(ScoreTables& score, Registers& reg, ToolState& tool, Settings& settings,
                       ScoreDocument& doc) {
  ScoreTables empty;
  empty.Staves_Per_System = score.Staves_Per_System;
  empty.Max_Bars_Per_Page = score.Max_Bars_Per_Page;
  // Both shape fields must be set before the tables are dimensioned from `empty`.
  Dimension_Score_Tables(empty, empty.Bars_Per_Page());
  take_score_in_place(score, std::move(empty));
  forget_open_score_state(reg, tool, settings, doc);
}

void take_score_in_place(ScoreTables& score, ScoreTables&& taken) {
  // Moved first, because the assignment below would overwrite the clipboard.
  taken.Copy_Buffer = std::move(score.Copy_Buffer);
  score = std::move(taken);
}

void forget_open_score_state(Registers& reg, ToolState& tool, Settings& settings, ScoreDocument& doc) {
  // Any register not copied from `reg` below falls back to its default, including one added later.
  Registers start;
  start.pending.Beat = 1;
  start.Score_Changed = reg.Score_Changed;
  start.Braille_Changed = reg.Braille_Changed;
  start.Active_Editor = reg.Active_Editor;
  start.Pic_Scale_Height = reg.Pic_Scale_Height;
  start.Stave_Mid_Y = reg.Stave_Mid_Y;
  reg = std::move(start);

  tool.Block_Selected = false;
  tool.Slur_Click_State = 0;
  tool.Slur_Start_Slot = 0;
  settings.Interval_Direction.fill(0);

  doc.Stave_Table = make_stave_table();
  // A new title starts centred, as the title page editor starts.
  doc.Title = ui::plain_rich_text("", {}, ui::Alignment::Centre);
}

void cursor_to_start(Registers& reg) {
  reg.Current_Page = 0;
  reg.Current_Line = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 1;
  // Events are numbered from 1, so 0 chooses none.
  reg.Current_Slot = 0;
  reg.pending.Beat = 1;
  reg.pending.Ticks = 0;
}

}  // namespace vellora
