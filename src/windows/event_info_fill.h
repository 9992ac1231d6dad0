#pragma once
// What a click in Event Info mode writes into the Event Info dialog's boxes from the event it hit.

#include <cstdint>
#include <optional>
#include <string>

namespace vellora {

struct ModelContext;

// The dialog's boxes: Text1 the event type, Text2 the slot, Text3 / Text4 / Text6 beat, ticks and
// length (only for the kinds that have a time; the others leave those boxes as they were), Text5
// the MIDI number with the accidental's alteration, Text7 the note name (left as it was when that
// number names no note), Text8 the part.
struct EventInfoFill {
  std::string Text1;
  std::string Text2;
  std::optional<std::string> Text3;
  std::optional<std::string> Text4;
  std::string Text5;
  std::optional<std::string> Text6;
  std::optional<std::string> Text7;
  std::string Text8;
  bool operator==(const EventInfoFill&) const = default;
};

// The type name of an event kind (bits 0-4 of Kind) in the dialog; a kind without one is its
// number.
std::string event_type_name(int16_t kind);

// Fills the boxes from the event at (Current_Page, Current_Stave, Current_Bar, Current_Slot),
// leaving Draw_Kind, Info_Slot, Draw_Value, Work_Part and Spell_Accidental = 0 as the dialog
// expects them, and Note_Name spelled for the bar's key.
EventInfoFill fill_event_info(const ModelContext& ctx);

}  // namespace vellora
