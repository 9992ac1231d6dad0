#pragma once
// Puts the events of one bar into the slot order everything that walks a bar relies on: by time,
// and at one time by part and by a fixed ranking of classes of events.

#include <cstdint>

#include "score/score_pitch_context.h"

namespace vellora {

// Orders bar `bar` (from 1) of stave `stave` on Current_Page, its clef, key and time signature
// first (in that order) whatever else stands before its first beat; the pitch tables tell which letters
// the key alters. On the way it carries written accidentals to the later notes of the same Value in
// the bar, clears the highlight bit of every event, rewrites the locator slot of every event it
// places and loads Key_Sig with the bar's key. Afterwards the drawn event and Work_Part hold
// the event that was in the bar's last slot (kind bits only, accidental as carried) and Loop_Slot
// is 0. A bar outside the score is left as it is; failures are reported once at the end in the
// standard error box.
void Notation_ReOrder(const ScorePitchContext& ctx, int16_t stave, int16_t bar);

// Notation_ReOrder of every bar of every stave on every page, as a load orders the score: after a
// change of the bar records' keys, a note keeps the key's accidental only where the key it stands
// in alters its letter. Current_Page is left as it was.
void order_every_bar(const ScorePitchContext& ctx);

}  // namespace vellora
