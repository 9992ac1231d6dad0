#pragma once
// The tie and slur tool: two clicks link two points of the score with a pair of span events, a
// start (kind 25) at the first point and an end (kind 26) at the second, each naming the other in
// PartnerId and, in Value, the event id of the note at its point (0 for none).

#include "score/entry_point.h"

namespace vellora {

struct EditContext;
struct ToolState;

// One click of the tool at (Current_Page, Current_Stave, Current_Bar, pending.Beat, pending.Ticks),
// the event in Current_Slot (0 for none) picked there, `at` the point and the button.
// A first click (Slur_Click_State not 1) records the point, snapped to the picked event's time,
// and leaves an arc mark at it on stave picture Current_Line. A second click inserts the end event
// at its own point (snapped the same way) and the start event at the recorded one, both at the
// first click's height, part Current_Part; when the two notes have one pitch the second takes the
// first's accidental as an accidental in force. With Tuplet_Shift held the chord notes before the
// two notes are linked too, pair by pair, as long as both sides have one and their pitches
// match. A second click at the first one's place and time inserts nothing. Current_Page is put
// back and the page redrawn; Current_Stave and Current_Bar are left at the first point (at the
// second when the chord pass ended there), Current_Slot on the second note. Tool_State and
// Duration_Code are as before afterwards; a chord pass leaves `at` at the last chord note linked
// (its x the note's glyph height, its y its staff height). Failures of a second click are reported
// at its end.
void Notation_Slur(const EditContext& ctx, EntryPoint& at);

// Forgets a first click still waiting for its second: a score loaded, imported or made new has
// none of the points it named.
void forget_pending_slur(ToolState& tool);

}  // namespace vellora
