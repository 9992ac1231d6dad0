#include "editing/part_assignment.h"

#include <optional>

#include "app/application.h"
#include "base/failure_scope.h"
#include "editing/block_selection.h"
#include "editing/undoable_edit.h"

namespace vellora {

void Notation_Assign_Part(Application& app) {
  Registers& reg = app.reg;
  FailureScope scope("Notation_Assign_Part");
  UndoableEdit edit(app);
  std::optional<BlockSelection> block;
  scope.step([&] { block = BlockSelection::of_current_bar(app); });
  if (block) {
    int count = 0;
    scope.step([&] { count = app.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar); });
    for (int i = count; i >= 1; --i) {
      scope.step([&] {
        ScoreEvent& e = app.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, i);
        if (!in_block(e.Kind, BlockAction::AssignPart)) return;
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
