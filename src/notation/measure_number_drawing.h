#pragma once
// The measure number of the bar being drawn (the second bar of a system line, on its top stave),
// printed above the stave at the middle bar line in the music font's small digits, in the
// picture's own font and colour. The score's first bar takes the first measure number the settings
// give, and the multi-measure rests before a bar add their bars to its number. A number below 0
// prints nothing. A failure ends the drawing and passes to the caller.

namespace vellora {

struct NotationContext;

void Notation_Draw_Bar_Number(const NotationContext& ctx);

}  // namespace vellora
