#include "notation/tuplet_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void Notation_Draw_Tup(const NotationContext&) {}

}  // namespace vellora
