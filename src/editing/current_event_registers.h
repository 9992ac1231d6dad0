#pragma once
// An event of the score taken in hand again: its stored fields back into the current-event
// registers, as the edits that re-place an event (the dot tool, Event Info's Apply) read them.

namespace vellora {

struct Registers;
struct ScoreEvent;

// Loads pending.Beat, pending.Ticks, pending.Value, pending.Accidental, pending.PartnerId and pending.Flags
// from the event's Beat, Ticks, Value, Accidental, PartnerId and Flags.
void load_current_event_registers(Registers& reg, const ScoreEvent& event);

}  // namespace vellora
