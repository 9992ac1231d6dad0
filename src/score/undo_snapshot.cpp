#include "score/undo_snapshot.h"

#include "base/failure.h"
#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {

void Notation_Save_Undo(ScoreTables& score, const Registers& reg) {
  take_undo_snapshot(score, reg.Current_Page);
}

void forget_undo_snapshot(ScoreTables& score) {
  score.Undo_Page_Number = -1;
  score.undo_other_pages.clear();
}

namespace {

// Whether the events of `page` differ from `before` (a table shaped as Undo_Page).
bool page_differs(const ScoreTables& s, int page, const EventTable<3>& before) {
  for (int stave = 0; stave < s.Staves_Per_System; ++stave) {
    for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) {
      const int count = s.count(page, stave, bar);
      if (count != before(stave, bar, 0).Kind) return true;
      for (int slot = 1; slot <= count; ++slot) {
        ScoreEvent now = s.event(page, stave, bar, slot);
        ScoreEvent then = before(stave, bar, slot);
        now.Kind = now.kind_code();
        then.Kind = then.kind_code();
        if (now != then) return true;
      }
    }
  }
  return false;
}

}  // namespace

bool undo_puts_back_page(const ScoreTables& s, int page) {
  if (s.Undo_Page_Number < 0 || page < 0 || page > s.Last_Page) return false;
  if (page == s.Undo_Page_Number) return true;
  for (const UndoOtherPage& kept : s.undo_other_pages)
    if (kept.page == page) return true;
  return false;
}

bool undo_would_change_score(const ScoreTables& s) {
  const int page = s.Undo_Page_Number;
  if (page < 0 || page > s.Last_Page) return false;
  try {
    if (page_differs(s, page, s.Undo_Page)) return true;
    // A page gone since (none of the edits that reach other pages removes one) has nothing to put
    // back.
    for (const UndoOtherPage& kept : s.undo_other_pages)
      if (kept.page <= s.Last_Page && page_differs(s, kept.page, kept.events)) return true;
    // As Undo writes them: the entries the snapshot located on the pages it puts back; ids issued
    // since keep theirs.
    for (int32_t id = 1; id <= s.Undo_Event_Locator.upper(); ++id) {
      if (s.Undo_Event_Locator(id).Slot == 0 || !undo_puts_back_page(s, s.Undo_Event_Locator(id).Page))
        continue;
      if (id > s.Event_Locator.upper() || s.Event_Locator(id) != s.Undo_Event_Locator(id)) return true;
    }
  } catch (const Failure&) {
    return true;
  }
  return s.Text_Strings != s.Undo_Text_Strings;
}

}  // namespace vellora
