#pragma once
// Operations of subsystems that are not part of the program yet, called through one place. Until
// the owning subsystem puts its own function in, a call only writes the operation's name to `log`
// (tests read it); nothing of the operation's work is done.

#include <functional>
#include <string>
#include <vector>

namespace vellora {

struct RequestedOperations {
  RequestedOperations();
  // The recording functions refer to this object's log.
  RequestedOperations(const RequestedOperations&) = delete;
  RequestedOperations& operator=(const RequestedOperations&) = delete;

  // Names of the operations called while their owner was missing, in order.
  std::vector<std::string> log;

  // Score core: rebuild of the staves Rebuild_First_Stave..Rebuild_Last_Stave (clears
  // Rebuild_Pending); insertion of one event at the cursor from the current-event registers.
  std::function<void()> Notation_Rebuild_Score;
  std::function<void()> Notation_Over_Write_Note;
  // Notation window: unloads stave views 1 and up of its control arrays; re-creates them.
  std::function<void()> Unload_Stave_Views;
  std::function<void()> Notation_DefineStaves;
  // The settings dialog's stave preview (Form3.Display_Stave_Settings).
  std::function<void()> Display_Stave_Settings;
  // Main window: the Translate command (returns at once while Style_Combo_Busy is set).
  std::function<void()> Translate_Click;
  // Braille translation: deletes the temporary span continuations it added to the score.
  std::function<void()> Braille_Remove_Temp_Events;
  // Braille window: empties its text (Form2.Text1).
  std::function<void()> Clear_Braille_Text;
  // The save commands of the score and of the braille, each with its own save dialog.
  std::function<void()> Save_Score_File;
  std::function<void()> Save_Braille_File;
  // MIDI output: sounds the note in the current-event registers when MIDI output is on (the
  // insertions ask for it at their end, also when nothing was inserted); closes it; opens device
  // Midi_Device_Id and switches MIDI output on or off.
  std::function<void()> Midi_Midi_Sound_Note;
  std::function<void()> Midi_Midi_Off;
  std::function<void()> Midi_Open;
  // Start-up: hides the splash window when it is shown.
  std::function<void()> Hide_Splash;
  // The repeat options dialog RptOption, shown modeless.
  std::function<void()> Show_RptOption;
};

}  // namespace vellora
