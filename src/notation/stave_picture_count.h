#pragma once
// How many stave pictures a page of the score takes: one per stave of each system line. The
// notation window makes that many pictures; the drawing, the printing and playback read the count
// from the model, so that work on the score needs no window to know it.

#include "notation/notation_context.h"
#include "score/score_tables.h"

namespace vellora {

// Sets Stave_Pictures to Systems_Per_Page x Staves_Per_System of the score's shape.
void count_stave_pictures(NotationRegisters& draw, const ScoreTables& score);

}  // namespace vellora
