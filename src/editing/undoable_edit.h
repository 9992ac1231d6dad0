#pragma once
// One undoable edit of the current page. The undo snapshot is taken before the edit begins; an edit
// that leaves the score as it was (nothing selected, nothing to change) neither replaces the
// snapshot of the user's last real edit nor marks the score as changed.

#include <cstdint>
#include <string>
#include <vector>

#include "base/table.h"
#include "editing/edit_context.h"
#include "score/event_table.h"
#include "score/score_event.h"
#include "score/score_tables.h"
#include "score/text_table.h"

namespace vellora {

class UndoableEdit {
 public:
  // Takes the undo snapshot of Current_Page (Notation_Save_Undo), keeping the one it replaces.
  explicit UndoableEdit(const EditContext& ctx);
  UndoableEdit(const UndoableEdit&) = delete;
  UndoableEdit& operator=(const UndoableEdit&) = delete;

  // Ends the edit: when the score differs from the snapshot Score_Changed is set; otherwise the
  // replaced snapshot is put back. Whether the highlighted (cursor) event is marked does not count
  // as a change. Returns whether the score changed.
  bool finish();

 private:
  EditContext ctx_;
  EventTable<3> previous_page_;
  std::vector<UndoOtherPage> previous_other_pages_;
  Table<EventLocation, 1> previous_locator_;
  TextTable previous_texts_;
  Table<BarInfo, 1> previous_bar_records_;
  int16_t previous_page_number_;
};

}  // namespace vellora
