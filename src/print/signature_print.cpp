/*
 * Prints the signs of a stave's signature at Draw_X, with heights measured from the top of the
 * staff row. Each function does its work as steps of its own FailureScope, so one failed step does
 * not keep the later ones from running. The clef and the key take their stave's state from the
 * registers.
 */
#include "print/signature_print.h"

#include <optional>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "notation/drawn_stave_clef.h"
#include "notation/signature_drawing.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

double row_top(const PrintContext& ctx) { return print_row_top(ctx); }

}  // namespace

void Notation_Draw_Clef_Print(const PrintContext& ctx) {
  FailureScope scope("Notation_Draw_Clef_Print");
  scope.step([&] {
    const std::optional<ClefSign> sign = clef_sign(ctx.reg.drawn.Value);
    if (!sign) return;
    ctx.Printer.CurrentX = ctx.draw.Draw_X;
    ctx.Printer.CurrentY = row_top(ctx) + sign->top;
    ctx.Printer.Print(std::string(1, sign->glyph));
  });
  // A step of its own: the return for an unknown clef leaves only the step above, so Draw_X moves
  // on and what follows keeps its place.
  scope.step([&] { advance_draw_x(ctx.reg, ctx.draw); });
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Key_Print(const PrintContext& ctx) {
  const Registers& reg = ctx.reg;
  FailureScope scope("Notation_Draw_Key_Print");
  // Stays -1 when the lookup step fails; the key signs are still drawn then.
  int16_t clef = -1;
  scope.step([&] { clef = drawn_stave_clef(reg); });
  // A code that is no clef places the signs where the treble clef has them.
  const int16_t offset = key_clef_offset(clef).value_or(0);
  draw_key_signs(
      scope, reg, ctx.draw, [&]() -> ui::Graphics& { return ctx.Printer; }, row_top(ctx), clef, offset);
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Time_Print(const PrintContext& ctx) {
  FailureScope scope("Notation_Draw_Time_Print");
  scope.step([&] { print_time_signature(ctx.Printer, ctx.draw.Draw_X, row_top(ctx), ctx.reg.drawn.Value); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
