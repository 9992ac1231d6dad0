#include "notation/bar_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void Notation_Place_Notes_Bar(const NotationContext&) {}

}  // namespace vellora
