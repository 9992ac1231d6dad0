#include "editing/hairpin_finisher.h"

#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "score/undo_snapshot.h"

namespace vellora {
namespace {

// Inserts one marker of the tool's kind and part, of no length, at (`bar`, `beat`, `tick`) of the
// stave picture of the drag; its event id, or 0 when nothing was inserted.
int32_t insert_marker(const EditContext& ctx, EntryPoint& at, int16_t value, int16_t bar, int16_t beat,
                      int32_t tick, int32_t partner) {
  Registers& reg = ctx.reg;
  reg.pending.Value = value;
  reg.pending.PartnerId = partner;
  const int32_t last_id = ctx.score.Last_Event_Id;
  insert_own_event(ctx, {ctx.tool.Tool_State, 0, ctx.tool.Current_Part},
                   EventPlace{reg.Current_Page, reg.Current_Line, bar, beat, tick}, at,
                   SoundedWith::OwnLength);
  return ctx.score.Last_Event_Id != last_id ? ctx.score.Last_Event_Id : 0;
}

}  // namespace

void Notation_Tie(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  const RhythmToolState& drag = ctx.rhythm;
  FailureScope scope("Notation_Tie");
  const int line = reg.Current_Line;
  // A click, or a drag released at the press's own bar, beat and tick, spans no time: its end could
  // only stand with its start, which the bar's order puts after it (a wedge drawn backwards and an
  // end sign before the start in the braille). It enters nothing and keeps the undo of the last edit.
  const bool spans_time = drag.Drag_End_Bar != drag.Drag_Start_Bar ||
                          drag.Drag_End_Beat != drag.Drag_Start_Beat ||
                          drag.Drag_End_Tick != drag.Drag_Start_Tick;
  if (!spans_time) {
    scope.step([&] {
      ctx.ports.take_hairpin_wedge(line);
      ctx.ports.clear_hairpin_wedge(line);
    });
    return ui::report_failures(ctx.dialogs, scope);
  }
  scope.step([&] { Notation_Save_Undo(ctx.score, ctx.reg); });
  std::optional<ui::LineEnds> wedge;
  scope.step([&] { wedge = ctx.ports.take_hairpin_wedge(line); });

  // Only a crescendo or decrescendo tool makes the pair: markers of any other kind with the
  // hairpin's values would be notes and rests no score file could hold.
  const int16_t kind = ctx.tool.Tool_State;
  const bool hairpin_tool = kind == EventKind::Crescendo || kind == EventKind::Decrescendo;
  if (wedge && hairpin_tool) {
    scope.step([&] {
      // A decrescendo's wedge is drawn from 100 above the press.
      const double press_y = wedge->Y1 + (ctx.tool.Tool_State == EventKind::Decrescendo ? 100 : 0);
      reg.pending.StaffY = to_i32(press_y);
      reg.pending.GlyphY = to_i32(wedge->X2);
      // The first marker names the id the second will receive.
      const int32_t first =
          insert_marker(ctx, at, HairpinFirstPoint, drag.Drag_Start_Bar, drag.Drag_Start_Beat,
                        drag.Drag_Start_Tick, add32(ctx.score.Last_Event_Id, 2));
      if (first == 0) return;
      reg.pending.GlyphY = drag.Drag_End_X;
      at.x = drag.Drag_End_X;
      reg.pending.StaffY = to_i32(press_y);
      const int32_t second = insert_marker(ctx, at, HairpinSecondPoint, drag.Drag_End_Bar, drag.Drag_End_Beat,
                                           drag.Drag_End_Tick, first);
      // A first marker left alone names no partner.
      if (ScoreEvent* marker = locate_event(ctx.score, first)) marker->PartnerId = second;
    });
  }

  scope.step([&] { ctx.ports.clear_hairpin_wedge(line); });
  if (ctx.settings.Immediate_Translation) scope.step([&] { ctx.ports.Translate_Click(); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
