#pragma once
// A score to print, as the notation window's drawn-bar fixture makes it (one page, 20 bars a
// stave, treble clef, C major, 4/4; bar 3 opens a row with its notes at x 135 and a beat 131.25
// wide, bar 4 ends it with its notes at 712 and a beat 140 wide), and a sheet: a recording canvas
// under the printer's graphics in the music font, with the pens of the Printer tab (3, 5, 8),
// distinct from every width the screen uses. prepare_bar puts a bar on its own staff row, so that
// every y is its offset in a stave view plus the row's top; the same bar can also be drawn on the
// screen for comparison.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "notation/drawn_bar_fixture.h"
#include "print/print_context.h"
#include "ui/graphics.h"
#include "ui/recording_canvas.h"

namespace vellora::test {

class PrintedBarTest : public DrawnBarTest {
 protected:
  explicit PrintedBarTest(int staves = 1, int last_page = 0) : DrawnBarTest(staves, last_page) {
    printer.Font = ui::FontSpec{"Vellora", kMusicSize};
    printer.DrawWidth = drawing.settings.Pen_Thin;
  }

  static constexpr double kMusicSize = 36;

  PrintContext print_ctx() {
    return PrintContext{drawing.edit_context(), printer, drawing.notation_draw, print_reg, drawing.doc};
  }

  // The row's top on the sheet of the bar last prepared.
  double row_top() const { return reg.Draw_Line * 1400.0; }

  template <typename Op>
  std::vector<Op> printed() const {
    std::vector<Op> ops;
    for (const ui::DrawOp& op : sheet.ops())
      if (const Op* found = std::get_if<Op>(&op)) ops.push_back(*found);
    return ops;
  }
  size_t printed_count() const { return sheet.ops().size(); }
  void clear_sheet() { sheet.clear(); }

  // Pens of the sheet.
  ui::Pen thin() const { return {static_cast<double>(drawing.settings.Pen_Thin), ui::kBlack}; }
  ui::Pen medium() const { return {static_cast<double>(drawing.settings.Pen_Medium), ui::kBlack}; }
  ui::Pen thick() const { return {static_cast<double>(drawing.settings.Pen_Thick), ui::kBlack}; }

  ui::RecordingCanvas sheet;
  ui::Graphics printer{sheet};
  PrintRegisters print_reg;
};

}  // namespace vellora::test
