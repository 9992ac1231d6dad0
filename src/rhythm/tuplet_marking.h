#pragma once
// Tuplets in an imported score: the MIDI import gives notes that fall between a semiquaver and a
// quaver the duration code 7, and one pass over the score turns each beat of them into a tuplet.

namespace vellora {

struct ModelContext;

// In every bar of every stave and page, for the notes of no part, the upper and the lower part and
// for every whole beat of the bar's own time signature, the notes, rests and chord notes of that
// part in that beat whose Duration is exactly 7 form a group when they stand at 3 to 8 time
// positions: they are spread evenly over the beat (quavers for 3, semiquavers for 4 to 7,
// demisemiquavers for 8; their own code while Tuplet_Shift is held), marked as tuplet members, and
// a tuplet mark with an event id of its own is appended to the bar. The import leaves the notes of
// a single line without a part, so those are grouped too (by themselves, never with the upper or
// lower part). Beats of fewer than 3 or more than 8 positions are left. Nothing is re-ordered: the
// marks stand at the ends of their bars. Takes the undo snapshot of the current page first;
// Duration_Code, the position and Current_Part are as before afterwards. Failures are reported
// once at the end.
void Notation_Mark_Tuplets(const ModelContext& ctx);

}  // namespace vellora
