#pragma once
// An event of the score taken in hand again: its stored fields back into the pending event, as the
// edits that re-place an event (the dot tool, Event Info's Apply) read them.

namespace vellora {

struct Registers;
struct ScoreEvent;

// The event's Beat, Ticks, Value, Accidental, PartnerId and Flags into the pending event
// (reg.pending), each at its full width: a value beyond 16 bits (a tuplet mark of a damaged file
// keeps whatever its file held) comes back as it was.
void load_current_event_registers(Registers& reg, const ScoreEvent& event);

}  // namespace vellora
