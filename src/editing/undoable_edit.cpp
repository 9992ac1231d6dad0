/*
 * Brackets one edit of the score: construction sets the old undo snapshot aside and takes a new
 * one, the caller then edits, and finish() decides which snapshot stays.
 */
#include "editing/undoable_edit.h"

#include "editing/edit_context.h"
#include "score/undo_snapshot.h"

namespace vellora {

UndoableEdit::UndoableEdit(const EditContext& ctx)
    : ctx_(ctx),
      previous_page_(ctx.score.Undo_Page),
      previous_other_pages_(ctx.score.undo_other_pages),
      previous_locator_(ctx.score.Undo_Event_Locator),
      previous_texts_(ctx.score.Undo_Text_Strings),
      previous_bar_records_(ctx.score.Undo_Bar_Table),
      previous_page_number_(ctx.score.Undo_Page_Number) {
  // Must follow the copies made in the initialisers above, since it overwrites the fields they
  // read.
  Notation_Save_Undo(ctx.score, ctx.reg);
}

bool UndoableEdit::finish() {
  // A score the comparison cannot walk is taken as changed: the snapshot stays.
  const bool changed = undo_would_change_score(ctx_.score);
  if (changed) {
    ctx_.reg.Score_Changed = true;
  } else {
    ScoreTables& s = ctx_.score;
    // The kept copies are moved out here, so finish() is good for one call per edit.
    s.Undo_Page = std::move(previous_page_);
    s.undo_other_pages = std::move(previous_other_pages_);
    s.Undo_Event_Locator = std::move(previous_locator_);
    s.Undo_Text_Strings = std::move(previous_texts_);
    s.Undo_Bar_Table = std::move(previous_bar_records_);
    s.Undo_Page_Number = previous_page_number_;
  }
  return changed;
}

}  // namespace vellora
