/*
 * Lays out a whole sheet, then fills it. After the repairs, font sizes and scale are derived from
 * the row count and paper height; a first pass frames the empty staves and a second walks the
 * bars. Both passes use Print_Row_Middle, which the first moves down row by row and which goes
 * back to row 0 before the second.
 */
#include "print/page_print.h"

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/bar_walk.h"
#include "notation/drawing_frame.h"
#include "notation/drawing_repairs.h"
#include "notation/stave_frame.h"
#include "platform/platform.h"
#include "print/bar_print.h"
#include "print/print_context.h"

namespace vellora {
namespace {

constexpr double kScaleWidth = 1324;

// The empty stave of row `r`, and the lines that join it to the staves of its system.
void frame_row(const PrintContext& ctx, int r) {
  ui::Graphics& g = ctx.Printer;
  const double height = ctx.print.Print_Row_Height;
  const double m = ctx.print.Print_Row_Middle;
  draw_empty_stave(g, m);
  const int staves = ctx.score.Staves_Per_System;
  if (staves <= 1) return;
  if (r % staves == 0) {
    join_stave_down(g, true, m, (r + 1) * height);
  } else {
    // With two staves, row 1 has m 2100: one line runs from 700 to 1400 and the other from 2100 to
    // 1400, meeting at the row's top edge.
    join_stave_down(g, false, m - height, r * height);
    join_stave_up(g, m, m - height / 2);
  }
}

// The pointer shows the hourglass while the sheet is printed, however the printing ends.
class BusyPointer {
 public:
  explicit BusyPointer(const PrintContext& ctx) : ctx_(ctx) { show(ui::MousePointer::Hourglass); }
  ~BusyPointer() { show(ui::MousePointer::Default); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  void show(ui::MousePointer pointer) {
    if (ctx_.ports.show_busy_pointer) ctx_.ports.show_busy_pointer(pointer);
  }
  const PrintContext& ctx_;
};

}  // namespace

int32_t set_sheet_geometry(PrintRegisters& print, int rows, double paper_height_twips) {
  print.Print_Row_Height = 1400;
  int32_t scale_height = 14500;
  double base = 1450;
  // Up to 10 rows fit the fixed 14500 scale; beyond that scale and base both grow with the rows,
  // so the type shrinks. On paper 16838 high, 10 rows give sizes 41 and 7, 12 rows 34 and 6.
  if (rows > 10) {
    scale_height = rows * print.Print_Row_Height;
    base = rows * 145.0;
  }
  print.Print_Size_Large = int_floor_i32(3.6 * (paper_height_twips / base));
  print.Print_Size_Small = int_floor_i32(0.66 * (paper_height_twips / base));
  return scale_height;
}

void Notation_DrawStave_Print(const PrintContext& ctx, platform::PrintJob& sheet) {
  repair_before_drawing_page(ctx);
  const BusyPointer busy(ctx);
  FailureScope scope("Notation_DrawStave");
  Registers& reg = ctx.reg;
  PrintRegisters& print = ctx.print;
  ui::Graphics& g = ctx.Printer;
  const int rows = ctx.draw.Stave_Pictures;
  scope.step([&] {
    const int32_t scale_height = set_sheet_geometry(print, rows, sheet.paper_height());
    sheet.set_scale(kScaleWidth, scale_height);
    // Points are twentieths of the twips the printable area measures.
    g.set_units_per_point(kScaleWidth / (sheet.page_width() / 20), scale_height / (sheet.page_height() / 20));
  });
  g.Font = ui::FontSpec{kMusicFace, static_cast<double>(print.Print_Size_Large)};
  g.DrawWidth = ctx.settings.Pen_Thin;
  print.Print_Row_Middle = print.Print_Row_Height / 2;
  for (int r = 0; r < rows; ++r) {
    scope.step([&] { frame_row(ctx, r); });
    // Advanced outside the step, so a row that fails to draw does not shift the rows after it.
    print.Print_Row_Middle += print.Print_Row_Height;
  }
  scope.step([&] {
    g.CurrentX = -10;
    g.CurrentY = -500;
    g.Print(ui::Graphics::number_text(reg.Current_Page + 1));
  });
  // Bar lines add this to their own row's top, so it must be row 0's middle again, 700.
  print.Print_Row_Middle = print.Print_Row_Height / 2;
  scope.step(
      [&] { walk_page_bars(ctx.score, ctx.reg, ctx.draw, [&] { Notation_Place_Notes_Bar_Print(ctx); }); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
