#include "editing/tuplet_tool.h"

#include <algorithm>
#include <optional>
#include <vector>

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

// The ids of the group's members, as they stand before the members are re-timed.
std::vector<int32_t> member_ids(const EditContext& ctx, const TupletGroup& group) {
  const Registers& reg = ctx.reg;
  std::vector<int32_t> ids;
  for (const int16_t slot : group.members)
    ids.push_back(ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot).EventId);
  return ids;
}

// A tie or slur end stands with the note it names (its Value): the ends of the members move with
// them. Left at a member's old time, a slur would be drawn to where no note stands, and the lyric
// words after a slur start would pass over the notes before that old time.
void move_span_ends_with_members(const EditContext& ctx, const std::vector<int32_t>& ids) {
  const Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  const int count = score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    ScoreEvent& end = score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    const int16_t kind = end.kind_code();
    if ((kind != EventKind::TieSlurStart && kind != EventKind::TieSlurEnd) || end.Value <= 0 ||
        std::find(ids.begin(), ids.end(), end.Value) == ids.end())
      continue;
    for (int other = 1; other <= count; ++other) {
      const ScoreEvent& note = score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, other);
      if (note.EventId != end.Value || !can_join_tuplet(note)) continue;
      end.Beat = note.Beat;
      end.Ticks = note.Ticks;
      break;
    }
  }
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

  std::vector<int32_t> ids;
  scope.step([&] { ids = member_ids(ctx, *group); });
  const bool marked = scope.step([&] { append_tuplet_mark(ctx, *group, span_code(ctx.rhythm.Tuplet_Span)); });
  if (marked) {
    retime_tuplet_members(ctx, *group, ctx.rhythm.Tuplet_Span, tool.Tuplet_Shift, scope);
    scope.step([&] { move_span_ends_with_members(ctx, ids); });
  }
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
