#include "editing/tuplet_tool.h"

#include <optional>

#include "app/application.h"
#include "base/failure_scope.h"
#include "rhythm/auto_beam.h"
#include "rhythm/tuplet_group.h"
#include "score/bar_ordering.h"
#include "editing/block_selection.h"
#include "editing/undoable_edit.h"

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
std::optional<TupletGroup> gather(Application& app, const BlockSelection& block, FailureScope& scope) {
  const Registers& reg = app.reg;
  TupletGroup group;
  double last_x = 0;
  const int count = app.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    bool refused = false;
    scope.step([&] {
      const ScoreEvent& e = app.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
      if (!can_join_tuplet(e) || e.part() != app.tool.Current_Part || !block.across(e)) return;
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

void Notation_Tuplet(Application& app) {
  Registers& reg = app.reg;
  ToolState& tool = app.tool;
  FailureScope scope("Notation_Tuplet");
  std::optional<UndoableEdit> edit;
  scope.step([&] { edit.emplace(app); });
  const float duration = tool.Duration_Code;
  std::optional<BlockSelection> block;
  scope.step([&] { block = BlockSelection::of_current_bar(app); });
  std::optional<TupletGroup> group;
  if (block) group = gather(app, *block, scope);
  if (!group || group->positions < 2) {
    // Refused: the earlier undo snapshot stays and the rectangle is left as it is.
    tool.Duration_Code = duration;
    if (edit) edit->finish();
    ui::report_failures(app.dialogs, scope);
    return;
  }

  const bool marked =
      scope.step([&] { append_tuplet_mark(app, *group, span_code(app.rhythm.Tuplet_Span), false); });
  if (marked) retime_tuplet_members(app, *group, app.rhythm.Tuplet_Span, tool.Tuplet_Shift, scope);
  reg.Draw_Stave = reg.Current_Stave;
  reg.Draw_Bar = reg.Current_Bar;
  Notation_ReOrder(app, reg.Draw_Stave, reg.Draw_Bar);
  // The members may now stand in other beats than before: every beat of the bar is beamed again.
  if (app.settings.Auto_Beam) scope.step([&] { auto_beam_bar(app); });
  if (edit) edit->finish();
  if (app.settings.Immediate_Translation) scope.step([&] { app.requests.Translate_Click(); });
  scope.step([&] { block->clear(); });
  tool.Duration_Code = duration;
  ui::report_failures(app.dialogs, scope);
}

}  // namespace vellora
