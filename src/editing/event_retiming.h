#pragma once
// Putting an edited event back into its bar: the common end of the Event Info dialog's Apply, the
// drag of the selected event, the grace-note key and the dot tool.

#include "score/entry_point.h"

namespace vellora {

struct EditContext;

// Re-places the event at (Current_Page, Current_Stave, Current_Bar, Current_Slot) as the pending
// event (reg.pending: its time, value, accidental, partner, flags and glyph) with Duration_Code,
// Current_Part and Note_Name with Key_Sig now describe it, entered at `at` (its x the entry x, its
// button 2 the reversed stem), in the working time Time_Sig_Num / Time_Sig_Den.
//
// Refused without any change (no undo snapshot, Score_Changed left, nothing redrawn): no event
// selected; a position outside the bar's beats (a hairpin marker may stand anywhere, a clef change
// before beat 1); a kind that is not re-placed (bar lines, bar clefs, signatures, voltas, marks); a
// tie or slur end moved to within 5 ticks of its other end in the bar, or past it.
//
// Otherwise the undo snapshot is taken and the event written by its kind: a note-like event becomes
// the pending event, its part from Current_Part, the reversed stem with the right button and the
// key's in-force accidental on a letter the key alters (a tuplet mark keeps its member count and
// span); a hairpin marker, text, fingering, tie or slur end or clef change takes its position and
// height (a clef change moved before the first beat of a line's first bar becomes that bar's
// clef; a hairpin's start takes its end marker's x as the wedge's end when that marker moved, and
// only then). After a note, rest, overflow note or tuplet mark the notes and rests of its part are
// laid out again end to end from the bar's start (tuplet marks with their groups, chord notes with
// their base notes); a note or rest that no longer fits keeps its time and becomes an overflow
// note, with one beep, and the chord notes of a note that overflows become overflow notes with it.
// Then the bar is ordered, its chords and beams rebuilt, the score rebuilt after a clef change, the
// page redrawn, the note sounded, the braille translated again with Immediate Translation on and
// the temporary span events removed. Score_Changed is set when the score changed; an edit that
// leaves it as it was puts the previous undo snapshot back.
//
// Afterwards Current_Slot is 0, pending.Kind the event's kind, and pending.Ticks, Duration_Code and
// Current_Part as on entry. Failures are reported at the end.
void Notation_Edit_Bar(const EditContext& ctx, const EntryPoint& at);

// Notation_Edit_Bar for an event whose part, stem, accidental and character stay as pending.Flags,
// pending.Accidental and its glyph registers hold them (the dot tool changes nothing but the
// duration); a note moved across a clef change of its bar has its head placed again under the clef
// of its new time.
void edit_bar_keeping_marks(const EditContext& ctx, const EntryPoint& at);

// What a note moved in time alone becomes besides: itself, or a grace note, plain or slashed.
enum class MovedNote { Itself, GraceNote, SlashedGraceNote };

// Moves the selected note or rest (Current_Slot of the bar at the cursor) to the time
// (pending.Beat, pending.Ticks) and changes nothing else of it but what `becomes` says: its length,
// pitch, accidental, part, stem, marks and character stay its own, whatever the tool registers
// hold, and the bar is laid out again for its part. Its entry x is `at`'s. A drag, or the grace
// key, with a tool of no length in hand names neither a length nor, for a tool that has no pitch,
// a pitch: it moves the note so. The palette's registers are as before; the others as
// Notation_Edit_Bar leaves them. Nothing selected changes nothing.
void move_selected_note(const EditContext& ctx, const EntryPoint& at, MovedNote becomes = MovedNote::Itself);

}  // namespace vellora
