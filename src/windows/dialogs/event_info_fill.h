#pragma once
// What the Event Info dialog's boxes show of one event of the bar at the cursor: filled by a click
// in Event Info mode on the event it hit, and by the dialog's own steps through the bar.

#include <cstdint>
#include <string>

#include "score/pitch_spelling.h"

namespace vellora {

// What the dialog's boxes show, each field in the box of its name (event_type in event_type_box,
// ...): the event type, the slot, the beat, ticks and length of a timed kind, the MIDI number with
// the accidental's alteration of a note or rest and the name of that number, and the part. A box
// that does not apply to the event's kind is empty: a clef, key or time signature shows no code of
// its own as a time, length or pitch, nor those of the event shown before.
struct EventInfoFill {
  std::string event_type;
  std::string event_number;
  std::string beat;
  std::string ticks;
  std::string midi_number;
  std::string length;
  std::string note;
  std::string part;
  bool operator==(const EventInfoFill&) const = default;
};

// The type name of an event kind (bits 0-4 of Kind) in the dialog; a kind without one is its
// number.
std::string event_type_name(int16_t kind);

// Fills the boxes from the event in slot `slot` of (Current_Page, Current_Stave, Current_Bar),
// leaving drawn.Kind, Info_Slot, Work_Part, Spell_Accidental = 0 and, for a note or rest,
// drawn.Value as the dialog expects them, and Note_Name spelled for the bar's key when it names it.
EventInfoFill fill_event_info(const PitchSpellingContext& ctx, int16_t slot);

}  // namespace vellora
