/*
 * Picks out the events of one bar that a selection rectangle covers. The factory finds the stave
 * picture showing the bar, stores its number in Sel_Line and measures the bar. The tests and the
 * clearing then ask the ports for that picture's rectangle by Sel_Line on each call, so the
 * register must keep its value while a block is in use.
 */
#include "editing/block_selection.h"

#include "base/rounding.h"
#include "editing/edit_context.h"
#include "score/bar_geometry.h"
#include "score/score_event.h"

namespace vellora {

bool in_block(int16_t whole_kind, BlockAction action) {
  switch (whole_kind) {
    case EventKind::Note:
    case EventKind::Rest:
    case EventKind::Overflow:
    case EventKind::ChordNote:
    case EventKind::AddedNote:
    case EventKind::Tuplet:
      return true;
    case EventKind::ClefChange:
      return action == BlockAction::Delete;
    case EventKind::BarLine:
      return action == BlockAction::AssignPart;
    default:
      return is_mark_beside_notes(whole_kind);
  }
}

std::optional<BlockSelection> BlockSelection::of_current_bar(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  // A picture holds two bars: with 4 staves per system, bar 3 of stave 2 gives 1 * 4 + 2 = 6. The
  // wide type lets the range be tested before narrowing.
  const long long line =
      static_cast<long long>(int_floor((reg.Current_Bar - 1) / 2.0)) * ctx.score.Staves_Per_System +
      reg.Current_Stave;
  if (line < 0 || line > INT16_MAX || !ctx.ports.has_selection(static_cast<int>(line))) return std::nullopt;
  reg.Sel_Line = static_cast<int16_t>(line);
  Notation_Get_BarOs(ctx, reg.Current_Stave, reg.Current_Bar);
  Notation_Beat_Width(ctx.layout, ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
  return BlockSelection(ctx);
}

double BlockSelection::event_x(const ScoreEvent& event) const {
  return vellora::event_x(ctx_->layout, event.Beat, event.Ticks);
}

bool BlockSelection::across(const ScoreEvent& event) const {
  const ui::ShapeBounds box = ctx_->ports.selection_bounds(ctx_->reg.Sel_Line);
  const double whole_x = int_floor(event_x(event));
  // Left 10.5 rounds to 10, so an event at 10.2 still counts as inside.
  return whole_x >= round_half_even(box.left) && whole_x <= round_half_even(box.left + box.width);
}

bool BlockSelection::contains(const ScoreEvent& event) const {
  const ui::ShapeBounds box = ctx_->ports.selection_bounds(ctx_->reg.Sel_Line);
  const double y = event.StaffY;
  // Strict bounds mean that a rectangle of no height contains nothing.
  return across(event) && box.top < y && y < box.top + box.height;
}

void BlockSelection::clear() const { ctx_->ports.clear_selection(ctx_->reg.Sel_Line); }

}  // namespace vellora
