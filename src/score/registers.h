#pragma once
// The shared current position and current-event registers: operations work on them, and the
// caller sets them first.

#include <array>
#include <cstdint>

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

  // Unsaved changes of the score and of the braille text.
  bool Score_Changed = false;
  bool Braille_Changed = false;

  // Fitting an entered event into its bar: the click's x on the stave picture (stored as the
  // event's EntryX) and the slot the event goes into.
  float Mouse_X = 0;
  int16_t Cur_Bar_Count = 0;
};

}  // namespace vellora
