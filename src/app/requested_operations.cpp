#include "app/requested_operations.h"

namespace vellora {

RequestedOperations::RequestedOperations() {
  auto record = [this](const char* name) { return [this, name] { log.emplace_back(name); }; };
  Notation_Rebuild_Score = record("Notation_Rebuild_Score");
  Notation_Over_Write_Note = record("Notation_Over_Write_Note");
  Notation_Order_Chord = record("Notation_Order_Chord");
  Unload_Stave_Views = record("Unload_Stave_Views");
  Notation_DefineStaves = record("Notation_DefineStaves");
  Display_Stave_Settings = record("Display_Stave_Settings");
  Translate_Click = record("Translate_Click");
  Build_Braille_Page_Lyrics = record("Build_Braille_Page_Lyrics");
  Clear_Braille_Text = record("Clear_Braille_Text");
  Save_Score_File = record("Save_Score_File");
  Save_Braille_File = record("Save_Braille_File");
  Clear_Title_Page = record("Clear_Title_Page");
  Midi_Midi_Off = record("Midi_Midi_Off");
  Midi_Midi_On = record("Midi_Midi_On");
  Midi_Open = record("Midi_Open");
  Hide_Splash = record("Hide_Splash");
  Show_RptOption = record("Show_RptOption");
}

}  // namespace vellora
