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

  // Score core, reached through here by the settings dialog (the application object connects them):
  // rebuild of the staves Rebuild_First_Stave..Rebuild_Last_Stave; insertion of one event at the
  // cursor from the current-event registers.
  std::function<void()> Notation_Rebuild_Score;
  std::function<void()> Notation_Over_Write_Note;
  // The two-click tie and slur tool (Slur_Click_State 0 records the first point, 1 makes the tie
  // or slur); under Batch_Link_Mode it asks and draws nothing.
  std::function<void()> Notation_Slur;
  // Notation window: unloads stave views 1 and up of its control arrays; re-creates them.
  std::function<void()> Unload_Stave_Views;
  std::function<void()> Notation_DefineStaves;
  // Main window: sizes the stave pictures for the zoom step and sets the scroll range; the Tools
  // Rebuild Score command (every stave, with the bar-number offsets).
  std::function<void()> Set_Pic_Height;
  std::function<void()> Rebuild_All_Staves;
  // The settings dialog's stave preview (Form3.Display_Stave_Settings).
  std::function<void()> Display_Stave_Settings;
  // Main window: the Translate command (returns at once while Style_Combo_Busy is set); the
  // application points it at MDIForm1.Translate_Click.
  std::function<void()> Translate_Click;
  // Braille translation: deletes the temporary span continuations it added to the score.
  std::function<void()> Braille_Remove_Temp_Events;
  // Braille document: lays the translated bars (Braille_Bars) out into the braille window.
  std::function<void()> Build_Braille_Page_Lyrics;
  // Braille window: empties its text (Form2.Text1).
  std::function<void()> Clear_Braille_Text;
  // The save command of the braille, with its own save dialog.
  std::function<void()> Save_Braille_File;
  // MIDI output: sounds the note in the current-event registers when MIDI output is on (the
  // insertions ask for it at their end, also when nothing was inserted); closes it; opens device
  // Midi_Device_Id and switches MIDI output on or off.
  std::function<void()> Midi_Midi_Sound_Note;
  std::function<void()> Midi_Midi_Off;
  std::function<void()> Midi_Close;
  // MIDI output: resets the device, opening it again when the reset fails.
  std::function<void()> Midi_Midi_On;
  std::function<void()> Midi_Open;
  // Main window: the table of the zoom steps' sizes (MDIForm1.Size_Table).
  std::function<void()> Size_Table;
  // The NIFF import of the file named on the command line (Command_Line, taken whole, then
  // emptied), without a question.
  std::function<void()> Niff_Click;
  // Start-up: hides the splash window when it is shown.
  std::function<void()> Hide_Splash;
  // The repeat options dialog RptOption, shown modeless.
  std::function<void()> Show_RptOption;
};

}  // namespace vellora
