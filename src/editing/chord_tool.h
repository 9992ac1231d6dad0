#pragma once
// The chord tool: a double-click adds the clicked pitch to the note under the cursor as a chord
// note.

#include "score/entry_point.h"

namespace vellora {

struct EditContext;

// With the chord tool chosen (Tool_State 9), adds pitch pending.Value to the selected note (slot
// Current_Slot of bar Current_Bar, stave Current_Line mod Staves_Per_System, Current_Page) as a
// chord note: same beat, tick, duration and flags as the note, placed in the note's slot before
// it (the locator follows every moved event), its glyph worked out for that value and part, the
// key's accidental applied. The chord is ordered, the beat re-beamed with Auto Beam on, and the
// page or bar redrawn; the clicked pitch is offered to the sounding. The note's own pitch is
// refused with a beep. Without a selected note (a rest or any other event, or none) nothing
// happens. Sets Score_Changed when a chord note was added; Duration_Code and Current_Part are as
// before afterwards. Failures are reported at the end.
// The chord note is entered at `at`: its x the entry x, its button the stem.
void Notation_Build_Chord(const EditContext& ctx, EntryPoint& at);

}  // namespace vellora
