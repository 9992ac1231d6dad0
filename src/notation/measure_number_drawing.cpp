#include "notation/measure_number_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void Notation_Draw_Bar_Number(const NotationContext&) {}

}  // namespace vellora
