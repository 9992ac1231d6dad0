#pragma once
// A note-like event of the bar on the printed sheet, at the x the bar printer computed: its
// character (note, rest, chord or beamed head, grace note, tuplet number, clef change), its
// accidental, augmentation dots, the staccato dot of a note that is not beamed, and its ledger
// lines. Printed in the sheet's colour: the page carries no highlight and no part colours.

#include "score/score_event.h"

namespace vellora {

struct PrintContext;
class FailureScope;

// Reads the note, Event_X and Note_Name; a failing step is skipped and left pending in the bar
// printer's `scope`.
void Notation_Place_Note_Print(const PrintContext& ctx, const ScoreEvent& note, FailureScope& scope);

}  // namespace vellora
