/*
 * Runs the hit test for the stave views' handlers and answers what they need to know about the bar
 * at the cursor. The functions that touch events index the score by the page, stave and bar in the
 * registers, so those must be current before the call.
 */
#include "windows/notation/stave_view_context.h"

#include "base/checked_int.h"
#include "base/failure.h"
#include "score/score_event.h"
#include "score/score_tables.h"
#include "windows/notation/notation_window.h"

namespace vellora {

void locate_mouse(const StaveViewContext& ctx, WindowFollows follows) {
  StavePositionContext located = ctx;
  // The hit test gets a copy, so the callback set here lasts for this call alone and the caller's
  // context keeps its own.
  located.show_line_half = nullptr;
  // The window follows the pointer into the half it shows once it has stayed there a moment.
  if (follows == WindowFollows::Pointer)
    located.show_line_half = [&ctx](bool second_half) { ctx.notation_window.follow_line_half(second_half); };
  Notation_StavePosition(located);
  ctx.view_ports.show_position(ctx.status);
}

int16_t bar_under(const StaveViewContext& ctx, int line, double x) {
  const int staves = ctx.score.Staves_Per_System;
  if (staves < 1) fail(kFailureDivisionByZero, "no staves");
  return to_i16(2LL * (line / staves) + 1 + (x >= 662 ? 1 : 0));
}

bool selected_note_keeps_its_music(const StaveViewContext& ctx) {
  const ToolState& tool = ctx.tool;
  const bool names_a_length =
      tool.Duration_Code >= 1 && (tool.Tool_State == EventKind::Note || tool.Tool_State == EventKind::Rest);
  if (names_a_length) return false;
  const Registers& reg = ctx.reg;
  const int16_t kind =
      ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Slot).kind_code();
  return has_key_number(kind) || kind == EventKind::Rest;
}

bool drop_cursor_bar_highlight(const StaveViewContext& ctx) {
  const Registers& reg = ctx.reg;
  bool had_highlight = false;
  const int count = ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar);
  for (int slot = 1; slot <= count; ++slot) {
    ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    // Tested before the mask strips the flag; an empty bar returns false.
    had_highlight = had_highlight || (e.Kind & KindHighlight) != 0;
    e.Kind &= KindMask;
  }
  return had_highlight;
}

}  // namespace vellora
