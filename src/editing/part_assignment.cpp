/*
 * Rewrites the part of the selected block's events in the current bar, inside one undoable edit.
 * Each event's flags are worked on in pending.Flags and written back, and the failures held by the
 * scope are reported last, once the page is redrawn.
 */
#include "editing/part_assignment.h"

#include <optional>

#include "base/failure_scope.h"
#include "editing/block_selection.h"
#include "editing/edit_context.h"
#include "editing/undoable_edit.h"

namespace vellora {

void Notation_Assign_Part(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_Assign_Part");
  UndoableEdit edit(ctx);
  std::optional<BlockSelection> block;
  scope.step([&] { block = BlockSelection::of_current_bar(ctx); });
  if (block) {
    int count = 0;
    scope.step([&] { count = ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar); });
    for (int i = count; i >= 1; --i) {
      scope.step([&] {
        ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, i);
        if (!in_block(e.Kind, BlockAction::AssignPart)) return;
        // Loaded before the rectangle test, so an event outside the block still leaves its flags
        // in the register, while a kind the action does not take leaves it alone.
        reg.pending.Flags = e.Flags;
        if (!block->contains(e)) return;
        reg.pending.Flags = with_part(reg.pending.Flags, ctx.tool.Current_Part);
        e.Flags = reg.pending.Flags;
      });
    }
    scope.step([&] { block->clear(); });
  }
  edit.finish();
  ctx.ports.redraw_page();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
