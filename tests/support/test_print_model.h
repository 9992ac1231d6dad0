#pragma once
// The drawing model (support/test_drawing_model.h) with what printing adds to it: the geometry of
// the sheet being printed, without the application object and its windows.

#include "print/print_context.h"
#include "print/sheet_printing.h"
#include "support/test_drawing_model.h"

namespace vellora::test {

struct TestPrintModel : TestDrawingModel {
  // The edit context, the drawing's registers and the sheet's geometry, as printing takes them.
  SheetPrinting sheet_printing() { return SheetPrinting{edit_context(), notation_draw, print_geometry, doc}; }

  PrintRegisters print_geometry;
};

}  // namespace vellora::test
