#pragma once
// The brackets of the tuplet marks of the bar being drawn (Current_Page, Draw_Stave, Draw_Bar, into
// picture Draw_Line, in the time of Time_Sig_Num / Time_Sig_Den): a line 40 above the mark's
// height from just before the group's first note to just after its last, open in the middle where
// the bar drawing prints the number, with a hook 50 long at each end pointing at the notes (down
// for a mark standing above its group). The number's letter gives the group's size; a letter that
// is no digit counts as three. A mark whose span is none of the three the tuplet tools write has no
// bracket. The highlighted mark keeps its bracket, in the highlight colour. Failures are reported
// once at the end.

namespace vellora {

struct NotationContext;

void Notation_Draw_Tup(const NotationContext& ctx);

}  // namespace vellora
