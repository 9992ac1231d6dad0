#include "notation/hairpin_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void Notation_Draw_Cresc(const NotationContext&) {}
void Notation_Draw_Dim(const NotationContext&) {}

}  // namespace vellora
