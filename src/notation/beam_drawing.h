#pragma once
// The stems, beams and flags of the beamed groups of the bar being drawn (Current_Page,
// Draw_Stave, Draw_Bar, into picture Draw_Line, in the time of Time_Sig_Num / Time_Sig_Den). The
// heads are already on the picture; each group gets its horizontal beams on up to four levels,
// its partial beams, its stems and its members' articulation marks. A group standing at one time
// position is left to the repair made before the bar is drawn and draws nothing here; the score is
// only read. Nothing is drawn while the cursor's own bar is drawn with a highlighted clef change
// under the cursor. Failures are reported once at the end.

namespace vellora {

struct NotationContext;

void Notation_Draw_Beam(const NotationContext& ctx);

}  // namespace vellora
