#pragma once
// Tuplets in an imported score: the MIDI import classes the notes of a triplet by their length,
// quaver triplets between a semiquaver and a quaver (the duration code 7), crotchet triplets as
// dotted quavers (9) and semiquaver triplets as dotted demisemiquavers (5), in x/8 as in simple
// time, and one pass over the score turns them into tuplets.

#include "rhythm/rhythm_context.h"

namespace vellora {

// In every bar of every stave and page, for the notes of no part, the upper and the lower part and
// for every whole beat of the bar's own time signature, the notes, rests and chord notes of that
// part in that beat whose Duration is exactly 7 form a group when they stand at 3 to 8 time
// positions spread evenly over the beat (within a sixteenth of the beat): they are re-timed (quavers for 3,
// semiquavers for 4 to 7, demisemiquavers for 8; their own code while Tuplet_Shift is held), marked as tuplet
// members, and a tuplet mark with an event id of its own is appended to the bar; four in a compound beat
// (x/8, x/16) become quavers, four in the time of three. In simple time three of code 9 at the thirds of two
// beats from the start of a beat (not the bar's last) become a crotchet triplet over those beats, and three
// of code 5 at the thirds of half a beat a semiquaver triplet, marked the same way. In x/8 three of code 5 at
// the thirds of a quaver become a semiquaver triplet over it, and three of code 7 at the thirds of two
// quavers from the beat or its second quaver a quaver triplet over them, each within the bar (its last beat
// perhaps not whole); the beat register is left as the beats of the bar leave it. The import leaves the notes
// of a single line without a part, so those are grouped too (by themselves, never with the upper or lower
// part). Other beats are left. Nothing is re-ordered: the marks stand at the ends of their bars. Takes the
// undo snapshot of the current page first; the position is as before afterwards and the palette's tool
// registers are not touched. Failures are reported once at the end.
void Notation_Mark_Tuplets(const RhythmContext& ctx);

}  // namespace vellora
