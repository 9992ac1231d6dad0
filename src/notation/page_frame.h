#pragma once
// The current page drawn anew: every stave picture cleared and framed (five lines, the three
// bar lines, the lines joining the staves of a system), the page number above the first stave,
// then every bar of every stave.

namespace vellora {

struct NotationContext;

// Changes no score data. A picture that does not exist is passed over; a failing step is skipped
// and reported at the end.
void Notation_DrawStave(const NotationContext& ctx);

}  // namespace vellora
