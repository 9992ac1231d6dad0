#include "notation/slur_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void Notation_Draw_Slur(const NotationContext&) {}

}  // namespace vellora
