#pragma once
// A fingering chosen in the Fingering dialog entered into the score: the fingers ticked, kept as
// the text of their mask.

#include <cstdint>

#include "score/entry_point.h"
#include "score/event_place.h"

namespace vellora {

struct EditContext;

enum class FingeringEntry {
  // No finger: nothing to enter.
  NoFinger,
  // Every entry of the text table is in use: nothing was entered.
  TableFull,
  Entered,
};

// Enters the fingering of the fingers in `mask` (1, 2, 4 and 8 the first to the fourth finger, 16
// an open string or the fifth finger, 32 the thumb) as a fingering event (kind 21) with the
// palette's part, its text " <mask>" in the lowest free entry of the text table, above or below the
// stave as the y of `at` gives. It stands at the time of the event in slot `selected_slot` of the
// bar of `place` when the bar has that slot (the note the user selected), else at the time of
// `place`; the insertion stands the cursor on it. The palette's tool registers are not changed;
// Cur_Value is 0, Note_Name empty, and Score_Changed set.
FingeringEntry insert_fingering(const EditContext& ctx, int mask, const EventPlace& place,
                                int16_t selected_slot, EntryPoint& at);

}  // namespace vellora
