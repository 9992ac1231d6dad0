#include "notation/articulation_drawing.h"

#include "notation/notation_context.h"

namespace vellora {

// Being written: draws nothing yet.
void draw_articulation_marks(const NotationContext&, int32_t, double, int32_t, bool, ui::Colour) {}

}  // namespace vellora
