#include "editing/undoable_edit.h"

#include "editing/edit_context.h"
#include "score/undo_snapshot.h"

namespace vellora {

UndoableEdit::UndoableEdit(const EditContext& ctx)
    : ctx_(ctx),
      previous_page_(ctx.score.Undo_Page),
      previous_locator_(ctx.score.Undo_Event_Locator),
      previous_texts_(ctx.score.Undo_Text_Strings),
      previous_page_number_(ctx.score.Undo_Page_Number) {
  Notation_Save_Undo(ctx.score, ctx.reg);
}

bool UndoableEdit::page_differs() const {
  const ScoreTables& s = ctx_.score;
  const int page = s.Undo_Page_Number;
  for (int stave = 0; stave < s.Staves_Per_System; ++stave) {
    for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) {
      const int count = s.count(page, stave, bar);
      if (count != s.Undo_Page(stave, bar, 0).Kind) return true;
      for (int slot = 1; slot <= count; ++slot) {
        ScoreEvent now = s.event(page, stave, bar, slot);
        ScoreEvent before = s.Undo_Page(stave, bar, slot);
        now.Kind = now.kind_code();
        before.Kind = before.kind_code();
        if (now != before) return true;
      }
    }
  }
  if (s.Event_Locator.upper() != s.Undo_Event_Locator.upper()) return true;
  for (int32_t id = 1; id <= s.Event_Locator.upper(); ++id)
    if (s.Event_Locator(id) != s.Undo_Event_Locator(id)) return true;
  return s.Text_Strings != s.Undo_Text_Strings;
}

bool UndoableEdit::finish() {
  bool changed = true;
  try {
    changed = changed_elsewhere_ || page_differs();
  } catch (const Failure&) {
    // A score the comparison cannot walk is taken as changed: the snapshot stays.
  }
  if (changed) {
    ctx_.reg.Score_Changed = true;
  } else {
    ScoreTables& s = ctx_.score;
    s.Undo_Page = std::move(previous_page_);
    s.Undo_Event_Locator = std::move(previous_locator_);
    s.Undo_Text_Strings = std::move(previous_texts_);
    s.Undo_Page_Number = previous_page_number_;
  }
  return changed;
}

}  // namespace vellora
