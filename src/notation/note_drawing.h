#pragma once
// A note-like event of the bar at the x the bar drawing computed: its character (note, rest,
// chord or beamed head, tuplet number, clef change), accidental, augmentation dots, the marks of
// a note that is not beamed, the alternative mark and its ledger lines.

#include "score/score_event.h"

namespace vellora {

struct NotationContext;
class FailureScope;

// Reads the note, Event_X and Note_Name; a failing step is skipped and left pending in the bar
// drawing's `scope`.
void Notation_Draw_Note(const NotationContext& ctx, const ScoreEvent& note, FailureScope& scope);

}  // namespace vellora
