#include "notation/beam_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void Notation_Draw_Beam(const NotationContext&) {}

}  // namespace vellora
