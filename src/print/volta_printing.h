#pragma once
// The first- or second-time bracket of the volta event `volta`, printed over the
// first stave of a system only (a volta of another stave prints nothing): a line along the top of
// the staff row from 48 before the event's x to the right edge of its bar's notes, a hook 200 down
// at each end, with the thin pen, and the label "E." or "F." above it in the font in force (no
// label for another value). The pen is thin afterwards. A failure ends the step and passes to the
// caller.

#include "score/score_event.h"

namespace vellora {

struct PrintContext;

void Notation_Draw_Volta_Print(const PrintContext& ctx, const ScoreEvent& volta);

}  // namespace vellora
