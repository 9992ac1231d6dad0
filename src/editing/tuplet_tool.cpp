#include "editing/tuplet_tool.h"

#include <optional>

#include "base/failure_scope.h"
#include "editing/block_selection.h"
#include "editing/edit_context.h"
#include "editing/room_for_events.h"
#include "editing/undoable_edit.h"
#include "rhythm/auto_beam.h"
#include "rhythm/tuplet_group.h"
#include "score/bar_ordering.h"

namespace vellora {
namespace {

constexpr int kMostPositions = 9;

float span_code(int16_t span) {
  switch (span) {
    case 32:
      return DurationCode::Quav;
    case 128:
      return DurationCode::Minim;
    default:
      return DurationCode::Crot;
  }
}

// The group inside the rectangle, or nothing when it has more positions than a tuplet can hold.
// Every event of the part within the rectangle's width counts toward the stem majority and the
// pitch range, also one above or below the rectangle.
std::optional<TupletGroup> gather(const EditContext& ctx, const BlockSelection& block, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  TupletGroup group;
  group.part = ctx.tool.Current_Part;
  double last_x = 0;
  const int count = ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    bool refused = false;
    scope.step([&] {
      const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
      if (!can_join_tuplet(e) || e.part() != group.part || !block.across(e)) return;
      if (block.contains(e)) {
        const double x = block.event_x(e);
        if (group.members.empty() || x != last_x) ++group.positions;
        last_x = x;
        group.add_member(static_cast<int16_t>(slot), e);
        refused = group.positions > kMostPositions;
      }
      group.count_event(e);
    });
    if (refused) return std::nullopt;
  }
  return group;
}

}  // namespace

void Notation_Tuplet(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  const ToolState& tool = ctx.tool;
  FailureScope scope("Notation_Tuplet");
  std::optional<UndoableEdit> edit;
  scope.step([&] { edit.emplace(ctx); });
  std::optional<BlockSelection> block;
  scope.step([&] { block = BlockSelection::of_current_bar(ctx); });
  std::optional<TupletGroup> group;
  if (block) group = gather(ctx, *block, scope);
  // The mark is one event more in the bar.
  if (group && group->positions >= 2 &&
      !room_for_events(ctx, reg.Current_Page, reg.Current_Stave, reg.Current_Bar, 1))
    group.reset();
  if (!group || group->positions < 2) {
    // Refused: the earlier undo snapshot stays and the rectangle is left as it is.
    if (edit) edit->finish();
    ui::report_failures(ctx.dialogs, scope);
    return;
  }

  const bool marked =
      scope.step([&] { append_tuplet_mark(ctx, *group, span_code(ctx.rhythm.Tuplet_Span), false); });
  if (marked) retime_tuplet_members(ctx, *group, ctx.rhythm.Tuplet_Span, tool.Tuplet_Shift, scope);
  reg.Draw_Stave = reg.Current_Stave;
  reg.Draw_Bar = reg.Current_Bar;
  Notation_ReOrder(ctx, reg.Draw_Stave, reg.Draw_Bar);
  // The members may now stand in other beats than before: every beat of the bar is beamed again.
  if (ctx.settings.Auto_Beam) scope.step([&] { auto_beam_bar(ctx, ctx.tool.Current_Part); });
  if (edit) edit->finish();
  if (ctx.settings.Immediate_Translation) scope.step([&] { ctx.ports.Translate_Click(); });
  scope.step([&] { block->clear(); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
