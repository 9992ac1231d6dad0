#include "print/bar_line_printing.h"

#include <optional>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "notation/bar_line_place.h"
#include "notation/bar_line_shapes.h"
#include "notation/measure_number_drawing.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

// The number stands just left of the row's middle bar line, above the row.
constexpr double kNumberX = 660;
constexpr double kNumberAboveRow = 300;

}  // namespace

void Notation_Draw_Bar_Line_Print(const PrintContext& ctx, const ScoreEvent& bar_line) {
  LayoutRegisters& layout = ctx.layout;
  ui::Graphics& g = ctx.Printer;
  FailureScope scope("Notation_Draw_Bar_Line_Print");
  double x = 0;
  // A bar line whose place cannot be worked out is left out rather than printed at x 0.
  const bool placed = scope.step([&] {
    x = bar_line_x(layout, bar_line.Beat, bar_line.Ticks);
    ctx.draw.Tick_Width = checked_div(64, layout.Beat_Width / 2);
  });
  const BarLineShape* shape = bar_line_shape(bar_line.Value);
  if (placed && shape != nullptr) {
    const double middle = print_row_top(ctx) + static_cast<double>(ctx.print.Print_Row_Middle);
    draw_bar_line_strokes(g, *shape, x, middle,
                          BarLinePens{ctx.settings.Pen_Medium * 1.0, ctx.settings.Pen_Thin * 1.0});
  }
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Bar_Number_Print(const PrintContext& ctx) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Printer;
  const std::optional<std::string> text =
      measure_number_text(ctx.score, ctx.doc.First_Bar_Number, reg.Current_Page, reg.Draw_Bar);
  g.CurrentX = kNumberX;
  g.CurrentY = print_row_top(ctx) - kNumberAboveRow;
  if (text) g.Print(*text);
}

}  // namespace vellora
