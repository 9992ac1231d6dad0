#pragma once
// The one way a double-click in a stave view changes the score: the edit mode's action at the
// cursor.

#include "score/entry_point.h"

namespace vellora {

struct EditContext;

inline constexpr const char* kNoLengthInHand =
    "No note length is chosen: choose a length from the palette before entering a note or rest.";

// Applies Edit_Mode at the cursor the notation window located (Current_Page, Current_Line,
// Current_Stave, Current_Bar, Current_Slot, pending.Beat, pending.Ticks and the pending event) and at
// the point `at` (which an action may move: a note to the grid, a dot to its event's entry x), after
// the caller took the undo snapshot:
//   Insert: Notation_AddNote; Delete: Notation_DelNote; Chord: Notation_Build_Chord; Tie:
//   Notation_Slur; Accidental: Notation_Accidental with Spell_Accidental; Dot: Notation_Add_Dot;
//   Add: Notation_Over_Write_Note; Staccato: Notation_Toggle_Staccato; any other mode nothing.
// Then bar Current_Bar of stave Current_Stave is ordered and, with Immediate Translation on, the
// score translated. A volta (the volta tool in Insert or Add mode) goes into bar Current_Bar of
// every stave at the cursor's beat and tick, in the lower part under a tenor or bass clef; deleting
// a volta deletes the clicked one and, in every other stave, the volta at its beat and tick with
// its number. A note, chord note or rest entered in Insert or Add mode with no note length in hand (a code
// with no character, see length_has_character) is refused with kNoLengthInHand, and nothing changes. The
// volta paths leave the position and Current_Part as they were and report nothing. Score_Changed is set by
// the actions that change the score, never by the dispatch itself. Failures are reported at the end.
void Notation_NoteEdit(const EditContext& ctx, EntryPoint& at);

}  // namespace vellora
