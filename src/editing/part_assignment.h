#pragma once
// Giving the events of a selected block a part (no part, upper or lower).

namespace vellora {

struct EditContext;

// Gives every event of the block (Current_Page, Current_Stave, Current_Bar inside the selection
// rectangle) the part Current_Part: notes, rests, bar lines, chord notes, tuplet marks, hairpin
// markers, texts, fingering, tie and slur ends; never a mid-bar clef or a highlighted event. The
// other flag bits stay; chords and beams are left for the next edit of the bar. Clears the
// rectangle and redraws the page. The undo snapshot is taken first and put back, with
// Score_Changed left alone, when no event changed; otherwise Score_Changed is set. pending.Flags holds
// the flags of the last event examined.
void Notation_Assign_Part(const EditContext& ctx);

}  // namespace vellora
