/*
 * Copies six stored fields of an event into the pending event; glyph, length and part are not
 * loaded and remain the caller's concern.
 */
#include "editing/current_event_registers.h"

#include "score/registers.h"
#include "score/score_event.h"

namespace vellora {

void load_current_event_registers(Registers& reg, const ScoreEvent& event) {
  reg.pending.Beat = event.Beat;
  reg.pending.Ticks = event.Ticks;
  reg.pending.Value = event.Value;
  reg.pending.Accidental = event.Accidental;
  reg.pending.PartnerId = event.PartnerId;
  reg.pending.Flags = event.Flags;
}

}  // namespace vellora
