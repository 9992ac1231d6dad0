#pragma once
// What the Event Info dialog's boxes show of one event of the bar at the cursor: filled by a click
// in Event Info mode on the event it hit, and by the dialog's own steps through the bar.

#include <cstdint>
#include <optional>
#include <string>

#include "score/pitch_spelling.h"

namespace vellora {

// What the dialog's boxes show, each field in the box of its name (event_type in event_type_box,
// ...): the event type, the slot, beat, ticks and length (of every kind, a clef's and a key's
// too), the MIDI number with the accidental's alteration, the note name and the part. A box
// without a value keeps what it held.
struct EventInfoFill {
  std::string event_type;
  std::string event_number;
  std::optional<std::string> beat;
  std::optional<std::string> ticks;
  std::optional<std::string> midi_number;
  std::optional<std::string> length;
  std::optional<std::string> note;
  std::string part;
  bool operator==(const EventInfoFill&) const = default;
};

// Who fills the boxes. Both write the event's own value in the MIDI box, whatever its kind (a rest's
// 128, a bar line's code, a key's value), and name it when it is a note's number or a rest's; for
// another value a click leaves the Note box as it was, a step empties it.
enum class EventInfoSource { Click, Step };

// The type name of an event kind (bits 0-4 of Kind) in the dialog; a kind without one is its
// number.
std::string event_type_name(int16_t kind);

// Fills the boxes from the event in slot `slot` of (Current_Page, Current_Stave, Current_Bar),
// leaving drawn.Kind, Info_Slot, Work_Part and, when it names the number, drawn.Value and
// Spell_Accidental = 0 as the dialog expects them, and Note_Name spelled for the bar's key.
EventInfoFill fill_event_info(const PitchSpellingContext& ctx, int16_t slot, EventInfoSource source);

}  // namespace vellora
