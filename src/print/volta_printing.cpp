#include "print/volta_printing.h"

#include "notation/bar_line_shapes.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

constexpr double kBeforeEvent = 48;
constexpr double kHook = 200;
// The label's cell stands this far above the row's top.
constexpr double kLabelAboveRow = 550;
// The bracket's line lies this far above the row's middle stave line: on the row's top.
constexpr double kLineAboveMiddle = 700;

}  // namespace

void Notation_Draw_Volta_Print(const PrintContext& ctx) {
  const Registers& reg = ctx.reg;
  const LayoutRegisters& layout = ctx.layout;
  if (reg.Draw_Stave != 0) return;
  Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
  Notation_Beat_Width(ctx.layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
  const double x = event_x(layout, reg.Draw_Beat, reg.Draw_Tick);
  ui::Graphics& g = ctx.Printer;
  g.DrawWidth = ctx.settings.Pen_Thin;
  const double row_top = print_row_top(ctx);
  const double top = row_top + ctx.print.Print_Row_Middle - kLineAboveMiddle;
  const double left = x - kBeforeEvent;
  g.Line(left, top, layout.Bar_Right, top);
  g.Line(left, top, left, top + kHook);
  g.Line(layout.Bar_Right, top, layout.Bar_Right, top + kHook);
  g.CurrentX = x;
  g.CurrentY = row_top - kLabelAboveRow;
  if (const char* label = volta_label(reg.Draw_Value)) g.Print(label);
}

}  // namespace vellora
