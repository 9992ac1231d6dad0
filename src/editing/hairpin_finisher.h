#pragma once
// The end of a hairpin drag: the crescendo or decrescendo the user dragged in a stave view goes
// into the score as two linked markers.

#include "score/entry_point.h"

namespace vellora {

struct EditContext;

// Stores the hairpin of the drag the stave view recorded (Drag_Start_*, Drag_End_*) on stave
// picture Current_Line of Current_Page: a marker of kind Tool_State (16 or 17) with Value 129 at
// the press, in bar Drag_Start_Bar, and one with Value 130 at the release, in bar Drag_End_Bar,
// each holding the other's event id in PartnerId. Both stand at the press height
// (notation_window.wedge_upper_legs's start y, 100 lower for a decrescendo); the first keeps the far x of the
// drawn wedge in GlyphY, the second the release x; the first is entered at `at`, the second at the release x,
// which `at` holds afterwards. The wedge lines are hidden and emptied. One undo snapshot covers the pair;
// with Immediate Translation on the score is translated once. A release at the press's own bar, beat
// and tick (a click) enters no hairpin: the wedge lines alone are hidden and emptied, and the score,
// its undo and the registers stay as they were. Duration_Code is as before afterwards;
// Current_Bar, pending.Value, pending.PartnerId and the pending glyph are left as the second marker set
// them.
void Notation_Tie(const EditContext& ctx, EntryPoint& at);

}  // namespace vellora
