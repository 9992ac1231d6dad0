/*
 * Gives the operations a stand-by function that only appends the operation's name to log, so they
 * can be called before their owner assigns the real one. An assignment replaces the recorder, and
 * later calls leave no entry.
 */
#include "app/requested_operations.h"

namespace vellora {

RequestedOperations::RequestedOperations() {
  // Only the pointer to the name is kept, so record must be given string literals, which last as
  // long as the program.
  auto record = [this](const char* name) { return [this, name] { log.emplace_back(name); }; };
  // Notation_Rebuild_Score and Notation_Over_Write_Note get no recorder: they stay empty until
  // connected, and calling an empty std::function throws std::bad_function_call.
  Notation_Slur = record("Notation_Slur");
  Unload_Stave_Views = record("Unload_Stave_Views");
  Notation_DefineStaves = record("Notation_DefineStaves");
  Set_Pic_Height = record("Set_Pic_Height");
  Rebuild_All_Staves = record("Rebuild_All_Staves");
  Display_Stave_Settings = record("Display_Stave_Settings");
  Translate_Click = record("Translate_Click");
  Braille_Remove_Temp_Events = record("Braille_Remove_Temp_Events");
  Build_Braille_Page_Lyrics = record("Build_Braille_Page_Lyrics");
  Clear_Braille_Text = record("Clear_Braille_Text");
  Save_Braille_File = record("Save_Braille_File");
  Midi_Midi_Sound_Note = record("Midi_Midi_Sound_Note");
  Midi_Midi_Off = record("Midi_Midi_Off");
  Midi_Close = record("Midi_Close");
  Midi_Midi_On = record("Midi_Midi_On");
  Midi_Open = record("Midi_Open");
  Size_Table = record("Size_Table");
  Niff_Click = record("Niff_Click");
  Hide_Splash = record("Hide_Splash");
  Show_RptOption = record("Show_RptOption");
}

}  // namespace vellora
