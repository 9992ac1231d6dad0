#pragma once
// The staccato tool: a double-click puts a staccato dot on the note under the cursor or takes it
// off.

#include <cstdint>

namespace vellora {

struct EditContext;

// Toggles EventFlags::Staccato of the selected note, slot Current_Slot of bar `bar` of stave
// `stave` on Current_Page, and redraws the page. Only a note takes the dot (a note, overflow note,
// chord note or added note); with any other event or none selected nothing happens. Sets
// Score_Changed when it toggled. A failure passes to the caller.
void Notation_Toggle_Staccato(const EditContext& ctx, int16_t& stave, int16_t& bar);

}  // namespace vellora
