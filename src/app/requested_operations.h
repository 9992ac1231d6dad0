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
  // Chords: orders the notes at the cursor position into chords.
  std::function<void()> Notation_Order_Chord;
  // Notation window: unloads stave views 1 and up of its control arrays; re-creates them.
  std::function<void()> Unload_Stave_Views;
  std::function<void()> Notation_DefineStaves;
  // The settings dialog's stave preview (Form3.Display_Stave_Settings).
  std::function<void()> Display_Stave_Settings;
  // Main window: the Translate command (returns at once while Style_Combo_Busy is set); the
  // application points it at MDIForm1.Translate_Click.
  std::function<void()> Translate_Click;
  // Braille document: lays the translated bars (Braille_Bars) out into the braille window.
  std::function<void()> Build_Braille_Page_Lyrics;
  // Braille window: empties its text (Form2.Text1).
  std::function<void()> Clear_Braille_Text;
  // The save commands of the score and of the braille, each with its own save dialog.
  std::function<void()> Save_Score_File;
  std::function<void()> Save_Braille_File;
  // Title page editor: empties its text and centres it.
  std::function<void()> Clear_Title_Page;
  // MIDI output: closes it; opens device Midi_Device_Id and switches MIDI output on or off.
  std::function<void()> Midi_Midi_Off;
  // MIDI output: resets the device, opening it again when the reset fails.
  std::function<void()> Midi_Midi_On;
  std::function<void()> Midi_Open;
  // Start-up: hides the splash window when it is shown.
  std::function<void()> Hide_Splash;
  // The repeat options dialog RptOption, shown modeless.
  std::function<void()> Show_RptOption;
};

}  // namespace vellora
