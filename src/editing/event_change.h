#pragma once
// Changing one event of the bar at the cursor to the time, length, pitch and part the user gives
// it (the Event Info dialog's Apply): the event is taken in hand again, spelled in the key of its
// bar and put back through the edit that re-places an event.

#include <cstdint>
#include <optional>
#include <string>

#include "score/entry_point.h"
#include "score/entry_tool.h"

namespace vellora {

struct EditContext;
struct ScoreEvent;

// Whether an event kind has a beat, ticks and length that the dialog shows and a change takes.
bool event_info_timed(int16_t kind);

// Whether an event kind is a note or rest, whose pitch the MIDI box gives and a change spells, draws
// and writes; the other kinds keep their own value, character and place.
bool event_info_pitched(int16_t kind);

// The key number a note or rest sounds: its written value with its accidental's alteration.
int32_t sounding_key_number(const ScoreEvent& event);

// What the user asks of the event.
struct EventChange {
  // The beat and the 64th as typed, whole numbers; none when the text is no number.
  std::optional<double> beat;
  std::optional<double> ticks;
  // A Duration_Code.
  float length = 0;
  // The sounding MIDI number.
  int32_t key_number = 0;
  // 0 none, 1 upper, 2 lower; none: the part of the tool it is changed with.
  std::optional<int16_t> part;
};

enum class EventChangeOutcome {
  // No event in the slot: nothing changed.
  NoEvent,
  // A timed event's beat is not 0 to 32767 or its 64th not 0 to 63: nothing changed.
  BadTime,
  // A note or rest's length is no note length (see length_has_character): nothing changed.
  BadLength,
  // What the user gives is what the event has (its time and length, if timed; its key number, if
  // pitched; its part, if a note, rest or tuplet mark): nothing is changed, placed or drawn again,
  // and the score is marked as changed, as by any change.
  Unchanged,
  // The change was made (or the event had left the bar at the cursor); the page is drawn again.
  Changed,
};

struct EventChangeResult {
  EventChangeOutcome outcome = EventChangeOutcome::NoEvent;
  // A pitched event: the name its pitch was spelled with.
  std::optional<std::string> note_name;
};

// Changes the event in slot `slot` of the bar (Current_Page, Current_Stave, Current_Bar). A timed
// kind takes the beat, ticks and length of `change`; any other keeps its own. A note or rest takes
// the key number, spelled for the key of the bar: a letter the key alters carries the key's
// accidental, a sharp or flat name its own (the value one below or above), a natural name a
// natural where the note had an accidental, and a natural that holds where the key alters its
// letter, in force on the later notes of its pitch in the bar; with Immediate Translation on, the
// braille is translated again once that natural is back. Its character is worked out again at the
// pointer `at`, whose button is the rest's (1) afterwards; any other kind keeps its entry x, stem
// and character, except that a hairpin's end given another time is entered at the x of that time
// in its bar. A change that asks for nothing the event does not have changes nothing but the
// score's changed mark, which it sets (Unchanged). Otherwise the event is put back by
// Notation_Edit_Bar with the length of `change` and its part (or that of `tool`), and once more
// after following it by its id wherever the first edit moved it, while it stays in the bar; the page
// is drawn again. `tool` is the palette's: it comes back with the length of the change when the
// event was changed, its part as it was; the palette itself is not changed. Info_Slot follows the
// event; pending.Beat, pending.Ticks and the current-event registers are left as the edit leaves
// them.
EventChangeResult change_event(const EditContext& ctx, int16_t slot, const EventChange& change,
                               EntryTool& tool, EntryPoint& at);

}  // namespace vellora
