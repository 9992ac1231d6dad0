#pragma once
// Repairs made before a bar or a page is drawn, so that the drawing itself only reads the score:
// - a beamed group that stands at one time position (one note, or one chord, that no beam can
//   join to anything) gets its ordinary heads back: each note the glyph of its own pitch and
//   duration with the stem its height or part gives, its Beamed flag cleared (its other flags
//   kept), and then the chord at that position is ordered again, with the chord warnings;
// - a tie or slur whose two ends stand at one time of one stave and bar is deleted with its
//   partner. Ends that merely meet at one x, and span events whose partner is missing or is no
//   span event, are left as they are.
// Only bars holding a Beamed event have their groups looked at, as only they are drawn with
// beams. The current position and the cursor (Current_Page, Current_Line, Current_Stave,
// Current_Bar, pending.Beat, pending.Ticks) are as before afterwards, and the tool registers are only
// read; Current_Slot too, unless a deletion moved the events of the cursor's
// bar, when it is 0. Nothing is drawn and no redraw is asked for: the caller draws next. Each
// distinct chord warning is shown once per call. Failures are reported at the end.

namespace vellora {

struct EditContext;

// Bar Draw_Bar of stave Draw_Stave on Current_Page, as the bar drawing is about to draw it.
void repair_before_drawing_bar(const EditContext& ctx);

// Every bar of every stave of Current_Page, as the page drawing is about to draw them.
void repair_before_drawing_page(const EditContext& ctx);

// Every bar of every page, as drawing each page in turn would repair them: for a score taken in
// whole, whose pages an edit has not drawn, so that it holds what its edited pages would hold.
// The chord warnings are shown once for the whole score. Returns whether it deleted a tie or slur.
bool repair_every_page(const EditContext& ctx);

}  // namespace vellora
