#include "print/volta_printing.h"

#include "notation/bar_line_shapes.h"
#include "notation/measured_event_x.h"
#include "print/print_context.h"
#include "print/print_row_top.h"

namespace vellora {
namespace {

// The label's cell stands this far above the row's top.
constexpr double kLabelAboveRow = 550;
// The bracket's line lies this far above the row's middle stave line: on the row's top.
constexpr double kLineAboveMiddle = 700;

}  // namespace

void Notation_Draw_Volta_Print(const PrintContext& ctx, const ScoreEvent& volta) {
  const Registers& reg = ctx.reg;
  const LayoutRegisters& layout = ctx.layout;
  if (reg.Draw_Stave != 0) return;
  const double x = measured_event_x(ctx, volta.Beat, volta.Ticks);
  ui::Graphics& g = ctx.Printer;
  g.DrawWidth = ctx.settings.Pen_Thin;
  const double row_top = print_row_top(ctx);
  const double top = row_top + ctx.print.Print_Row_Middle - kLineAboveMiddle;
  // The text position goes to the label's place, label or not.
  g.CurrentX = x;
  g.CurrentY = row_top - kLabelAboveRow;
  draw_volta_bracket(g, x, layout.Bar_Right, top, g.CurrentY, volta.Value);
}

}  // namespace vellora
