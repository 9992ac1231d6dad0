#pragma once
// The shared current position and current-event registers: operations work on them, and the
// caller sets them first.

#include <array>
#include <cstdint>
#include <string>

namespace vellora {

struct Registers {
  // Current position.
  int16_t Current_Page = 0;
  int16_t Current_Line = 0;   // stave picture of the cursor
  int16_t Current_Stave = 0;
  int16_t Current_Bar = 1;
  int16_t Current_Slot = 0;   // selected event of the current bar, 0 for none
  int16_t Active_Editor = 0;  // 1 notation window, 2 braille window, 0 neither yet

  // The event being built.
  int16_t Cur_Kind = 0;
  int16_t Cursor_Beat = 0;
  int32_t Cursor_Tick = 0;
  int16_t Cur_Value = 0;
  int16_t Cur_Accidental = 0;
  int32_t Cur_Partner = 0;
  int32_t Cur_Flags = 0;
  int32_t Cur_Glyph_Y = 0;
  int32_t Cur_Glyph = 0;
  int32_t Cur_Staff_Y = 0;

  // The event being drawn, printed, translated or played.
  int16_t Draw_Stave = 0;
  int16_t Draw_Bar = 0;
  int16_t Draw_Line = 0;

  // Clef in force: the last result and the clef of each stave.
  int16_t Clef_In_Force = 0;
  std::array<int16_t, 17> Stave_Clef{};

  // The name of the pitch in hand, letter first and octave digit last ("Rest" for a rest).
  std::string Note_Name;

  // A request for the score rebuild and the staves it covers; the rebuild clears it.
  bool Rebuild_Pending = false;
  int16_t Rebuild_First_Stave = 0;
  int16_t Rebuild_Last_Stave = 0;

  // Unsaved changes of the score and of the braille text.
  bool Score_Changed = false;
  bool Braille_Changed = false;
};

}  // namespace vellora
