// Score printing's context: the edit context with the drawing registers it shares with the screen.

#include "app/application.h"
#include "print/sheet_printing.h"

namespace vellora {

SheetPrinting Application::sheet_printing() {
  return SheetPrinting{edit_context(), notation_draw, print_geometry, doc};
}

}  // namespace vellora
