#pragma once
// The accidental and dot tools of the palette: they change the selected event of a bar, slot
// Current_Slot of bar `bar` of stave `stave` on Current_Page. The accidental tool acts on notes
// only (notes, overflow notes, chord notes, added notes; not rests); the dot tool on whatever event
// is selected, rests as well as notes, leaving to the re-placing of the event what it refuses. With
// nothing selected they do nothing.

#include <cstdint>

#include "score/entry_point.h"

namespace vellora {

struct EditContext;
struct Registers;
struct ScoreEvent;
struct ScoreTables;

// Whether the event is a note: a note, overflow note, chord note or added note, not a rest.
bool is_note(const ScoreEvent& e);

// The event in slot Current_Slot of the bar on Current_Page, when the slot holds one; a bar outside
// the score is a failure (passed on).
ScoreEvent* selected_event(ScoreTables& score, const Registers& reg, int16_t stave, int16_t bar);

// The selected event (slot Current_Slot) when it is a note, else nothing. A slot outside the bar's
// events selects nothing; a bar outside the score is a failure (passed on).
ScoreEvent* selected_note(ScoreTables& score, const Registers& reg, int16_t stave, int16_t bar);

// Cycles the note's written accidental by Accidental_Tool: sharp, double sharp, none (tool 1);
// flat, double flat, none (2); natural, none (3). A right-button use (Mouse_Button 2) marks the
// note (EventFlags::AltMark), a left-button use unmarks it. pending.Value becomes the sounding pitch
// (natural: one up when Note_Letter is flattened by the key, one down when sharpened) and the note
// is offered to the sounding; Auto Beam rebuilds the beat's beams; the bar is ordered and the page
// redrawn. Sets Score_Changed; takes no undo snapshot. `work` carries the new code while the tool
// runs and is 0 on return. pending.Accidental is left as it was.
void Notation_Accidental(const EditContext& ctx, int16_t& stave, int16_t& bar, int16_t& work);

// Adds a dot to the selected event (a note or a rest alike), cycling plain, one, two and three dots
// and back to plain; a semibreve or a duration outside the cycle is left. The event goes back
// through the re-placing of an edited event with nothing but its duration changed (its part, stem
// and accidental stay), which lays the bar out again and takes the undo snapshot; the kinds the
// re-placing does not take (bar lines, signatures, marks) are left as they are. Duration_Code and
// Current_Part are as before afterwards; the other registers are as the re-placing leaves them. The
// event is re-placed at its own entry x, which `at` holds afterwards.
void Notation_Add_Dot(const EditContext& ctx, int16_t& stave, int16_t& bar, EntryPoint& at);

}  // namespace vellora
