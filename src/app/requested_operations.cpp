#include "app/requested_operations.h"

namespace vellora {

RequestedOperations::RequestedOperations() {
  auto record = [this](const char* name) { return [this, name] { log.emplace_back(name); }; };
  Notation_Rebuild_Score = record("Notation_Rebuild_Score");
  Notation_Over_Write_Note = record("Notation_Over_Write_Note");
  Unload_Stave_Views = record("Unload_Stave_Views");
  Notation_DefineStaves = record("Notation_DefineStaves");
  Display_Stave_Settings = record("Display_Stave_Settings");
  Translate_Click = record("Translate_Click");
  Braille_Remove_Temp_Events = record("Braille_Remove_Temp_Events");
  Clear_Braille_Text = record("Clear_Braille_Text");
  Save_Score_File = record("Save_Score_File");
  Save_Braille_File = record("Save_Braille_File");
  Midi_Midi_Sound_Note = record("Midi_Midi_Sound_Note");
  Midi_Midi_Off = record("Midi_Midi_Off");
  Midi_Open = record("Midi_Open");
  Hide_Splash = record("Hide_Splash");
  Show_RptOption = record("Show_RptOption");
}

}  // namespace vellora
