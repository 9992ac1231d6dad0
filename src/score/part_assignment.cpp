/*
 * Gives the current part to the selected events of the current bar, within one undoable edit. The
 * selection is read first, each event able to hold a part is tested against it, and the selection
 * is then cleared. Failures collect in one scope and are reported at the end.
 */
#include "score/part_assignment.h"

#include <optional>

#include "app/application.h"
#include "base/failure_scope.h"
#include "score/block_selection.h"
#include "score/undoable_edit.h"

namespace vellora {

namespace {

// The whole Kind: a highlighted event takes no part from a block.
bool takes_part(int16_t kind) {
  switch (kind) {
    case EventKind::Note:
    case EventKind::Rest:
    case EventKind::BarLine:
    case EventKind::Overflow:
    case EventKind::ChordNote:
    case EventKind::AddedNote:
    case EventKind::Tuplet:
    case EventKind::Crescendo:
    case EventKind::Decrescendo:
    case EventKind::Expression:
    case EventKind::Fingering:
    case EventKind::TieSlurStart:
    case EventKind::TieSlurEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Notation_Assign_Part(Application& app) {
  Registers& reg = app.reg;
  FailureScope scope("Notation_Assign_Part");
  UndoableEdit edit(app);
  std::optional<BlockSelection> block;
  scope.step([&] { block = BlockSelection::of_current_bar(app); });
  if (block) {
    // Stays 0 if reading the count fails, so the loop then changes nothing.
    int count = 0;
    scope.step([&] { count = app.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar); });
    for (int i = count; i >= 1; --i) {
      // One step per event: a failure on one leaves the rest to be handled, and a `return` only
      // moves on to the next.
      scope.step([&] {
        ScoreEvent& e = app.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, i);
        if (!takes_part(e.Kind)) return;
        reg.Cur_Flags = e.Flags;
        if (!block->contains(e)) return;
        reg.Cur_Flags = with_part(reg.Cur_Flags, app.tool.Current_Part);
        e.Flags = reg.Cur_Flags;
      });
    }
    scope.step([&] { block->clear(); });
  }
  edit.finish();
  app.Form1.request_page_redraw();
  ui::report_failures(app.dialogs, scope);
}

}  // namespace vellora
