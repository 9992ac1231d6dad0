#pragma once
// Taking events out of the score: the cursor event with the other end of its tie, slur or
// hairpin, and the block of events inside the selection rectangle.

namespace vellora {

struct EditContext;

// Deletes the event at (Current_Page, Current_Line mod Staves_Per_System, Current_Bar,
// Current_Slot) and its partner, wherever that lies. The later events of the bar move down one
// slot (the locator follows); a deleted note or rest moves the notes, rests and tuplet marks after
// it back by its length as the bar geometry measures it in the working time signature
// (Time_Sig_Num / Time_Sig_Den); a chord note before a deleted base note becomes the base. The
// chord at the deleted time is ordered again, the beat re-beamed with Auto Beam on, the score
// rebuilt after a mid-bar clef or a multi-measure rest on stave 0, the page redrawn, and the text
// slot of a text event freed. Sets Score_Changed (temporary span continuations excepted). Takes
// no undo snapshot. Current_Slot 0, or a slot beyond the bar's count, deletes nothing.
// Afterwards Current_Page, Current_Stave and Current_Bar are as on entry, Current_Slot is 0,
// pending.Beat / pending.Ticks hold the last position re-timed (else the deleted event's),
// drawn.Value / drawn.PartnerId the last deleted event's. Failures are reported at the end.
void Notation_DelNote(const EditContext& ctx);

// Edit Cut and Delete in the notation: deletes, from the last slot to the first, the events of
// the block (notes, rests, chord notes, tuplet marks, hairpin markers, texts, fingering, mid-bar
// clefs, tie and slur ends; never a highlighted one) with their partners, then clears the
// selection rectangle. The undo snapshot is taken first, and put back when nothing was inside.
void Notation_Del_Block(const EditContext& ctx);

}  // namespace vellora
