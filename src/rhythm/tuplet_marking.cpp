#include "rhythm/tuplet_marking.h"

#include <algorithm>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "rhythm/tuplet_group.h"
#include "score/bar_geometry.h"
#include "score/model_context.h"
#include "score/undo_snapshot.h"

namespace vellora {
namespace {

// The code the MIDI import gives notes between its semiquaver and quaver classes.
constexpr float kBetweenValues = 7;
constexpr int kFewestPositions = 3;
constexpr int kMostPositions = 8;
constexpr double kBeatTicks = 64;

// Whole beats of the bar in hand, by the bar's own time signature.
int beats_of_bar(const ModelContext& ctx) {
  const ScoreTables& score = ctx.score;
  const Registers& reg = ctx.reg;
  const long long record =
      std::min<long long>(score.absolute_bar(reg.Current_Page, reg.Current_Bar), score.Bar_Table.upper());
  LayoutRegisters time;
  load_time_signature(time, score.Bar_Table(record).TimeSig);
  return int_floor_i32(Notation_Beats_Per_Bar(time));
}

// Marks beat Cursor_Beat of part Current_Part in the bar in hand; `count` is the bar's event count
// before the pass added to it.
void mark_beat(const ModelContext& ctx, int count, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  TupletGroup group;
  int32_t last_tick = -1;
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    if (!can_join_tuplet(e) || e.part() != ctx.tool.Current_Part || e.Beat != reg.Cursor_Beat ||
        e.Duration != kBetweenValues)
      continue;
    if (group.positions == kMostPositions) return;
    group.add_member(static_cast<int16_t>(slot), e);
    if (e.Ticks != last_tick) ++group.positions;
    last_tick = e.Ticks;
    group.count_event(e);
  }
  if (group.positions < kFewestPositions) return;
  append_tuplet_mark(ctx, group, DurationCode::Crot, true);
  retime_tuplet_members(ctx, group, kBeatTicks, ctx.tool.Tuplet_Shift, scope);
}

}  // namespace

void Notation_Mark_Tuplets(const ModelContext& ctx) {
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  const ScoreTables& score = ctx.score;
  FailureScope scope("Notation_Tuplet");
  scope.step([&] { Notation_Save_Undo(ctx); });
  const float duration = tool.Duration_Code;
  const int16_t page = reg.Current_Page;
  const int16_t stave = reg.Current_Stave;
  const int16_t bar = reg.Current_Bar;
  const int16_t part = tool.Current_Part;

  const int bars = score.Bars_Per_Page();
  for (int p = 0; p <= score.Last_Page; ++p) {
    for (int st = 0; st < score.Staves_Per_System; ++st) {
      for (int b = 1; b <= bars; ++b) {
        reg.Current_Page = static_cast<int16_t>(p);
        reg.Current_Stave = static_cast<int16_t>(st);
        reg.Current_Bar = static_cast<int16_t>(b);
        int count = 0;
        int beats = 0;
        if (!scope.step([&] {
              count = score.count(p, st, b);
              beats = beats_of_bar(ctx);
            }))
          continue;
        // A single line has no part: the import gives one only to notes sharing a moment.
        for (int16_t group_part = 0; group_part <= 2; ++group_part) {
          for (int beat = 1; beat <= beats; ++beat) {
            tool.Current_Part = group_part;
            reg.Cursor_Beat = static_cast<int16_t>(beat);
            scope.step([&] { mark_beat(ctx, count, scope); });
          }
        }
      }
    }
  }

  ui::report_failures(ctx.dialogs, scope);
  tool.Duration_Code = duration;
  reg.Current_Page = page;
  reg.Current_Stave = stave;
  reg.Current_Bar = bar;
  tool.Current_Part = part;
}

}  // namespace vellora
