#pragma once
// The shared current position, the event being entered and the event in hand, and the registers
// the operations work on: the caller sets them first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "score/layout_registers.h"
#include "score/score_event.h"

namespace vellora {

// Values of Registers::Active_Editor: the editor window that had the keyboard last.
inline constexpr int16_t kNotationEditor = 1;
inline constexpr int16_t kBrailleEditor = 2;

// The event the Event Info dialog shows, where its buttons act whatever bar the pointer has taken
// the cursor to since: its page, stave, bar and stave picture, its id (none for the clef, key and
// time that open a page) and kind, and the bar's time, key and geometry as the cursor stood in it.
struct InfoEvent {
  int16_t page = 0;
  int16_t stave = 0;
  int16_t bar = 1;
  int16_t line = 0;
  int32_t event_id = 0;
  int16_t kind = 0;
  LayoutRegisters layout;
  int16_t key_sig = 0;
  bool operator==(const InfoEvent&) const = default;
};

struct Registers {
  // Current position.
  int16_t Current_Page = 0;
  int16_t Current_Line = 0;  // stave picture of the cursor
  int16_t Current_Stave = 0;
  int16_t Current_Bar = 1;
  int16_t Current_Slot = 0;   // selected event of the current bar, 0 for none
  int16_t Active_Editor = 0;  // kNotationEditor, kBrailleEditor, 0 neither yet

  // The event being built: its kind, time (Beat, Ticks), value, accidental, partner, flags and
  // glyph. The insertion gives it its duration, id and entry x.
  ScoreEvent pending;

  // The event being drawn, printed, translated or played.
  int16_t Draw_Stave = 0;
  int16_t Draw_Bar = 0;
  int16_t Draw_Line = 0;

  // Clef in force: the last result and the clef of each stave.
  int16_t Clef_In_Force = 0;
  std::array<int16_t, 17> Stave_Clef{};

  // A request for the score rebuild and the staves it covers; the rebuild clears it.
  bool Rebuild_Pending = false;
  int16_t Rebuild_First_Stave = 0;
  int16_t Rebuild_Last_Stave = 0;

  // Unsaved changes of the score and of the braille text.
  bool Score_Changed = false;
  bool Braille_Changed = false;

  // The pointer over a stave picture, which only the stave views and the windows that enter events
  // at it write (an edit takes the point it acts on as a parameter): its x, in the picture's scale,
  // and, below, its y and the button of the last press. Then the slot an entered event goes into.
  float Mouse_X = 0;
  int16_t Cur_Bar_Count = 0;

  // Pitch naming and key spelling: the key of the bar in hand (-7..+7), the note under the cursor
  // or being spelled (letter first, octave digit last), and the spelling requests.
  int16_t Key_Sig = 0;
  std::string Note_Letter;
  std::string Note_Name;
  int16_t Note_Octave = 0;
  int16_t Spell_Accidental = 0;        // AccidentalCode asked for: 2/5 flat, 8/11 double flat, 3/6 natural
  int16_t Spell_Event_Accidental = 0;  // Accidental of the event being re-spelled, 0 for none

  // The event in hand while a bar is ordered, drawn, printed, translated or played, its part, and
  // the slot loop over its bar.
  ScoreEvent drawn;
  int16_t Work_Part = 0;
  int16_t Loop_Slot = 0;

  // The button of the last press on a stave (1 left, 2 right) and the pointer's y, and the height of
  // a stave picture in its own scale (middle line at half of it).
  int16_t Mouse_Button = 0;
  float Mouse_Y = 0;
  int16_t Pic_Scale_Height = 1400;

  // Inserting an event: the middle stave line (bar lines stand on it), the answer of the duplicate
  // test of Add mode, and the mode in which the loaders re-link ties and slurs (an insertion then
  // writes the event and nothing more).
  float Stave_Mid_Y = 700;
  int16_t Duplicate_Found = 0;
  bool Batch_Link_Mode = false;

  // Block operations: the stave picture showing the bar in which the selection was begun.
  int16_t Sel_Line = 0;

  // The Event Info dialog's edit: the slot of the event it edits, and the text its "MIDI #" box
  // (event_info_dialog.midi_number_box) shows. In Event Info mode the chord ordering writes both.
  int16_t Info_Slot = 0;
  std::string Info_Midi_Text;
  // The event it shows, none before a click or a step shows one.
  std::optional<InfoEvent> Info_Event;

  bool operator==(const Registers&) const = default;
};

}  // namespace vellora
