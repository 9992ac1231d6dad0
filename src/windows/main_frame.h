#pragma once
// The main frame MDIForm1: menus, the edit-action strip, the palette, and the two document windows.

#include <cstdint>
#include <string>

#include "ui/buttons.h"
#include "ui/common_dialog.h"
#include "ui/dialog_service.h"
#include "ui/picture_box.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
#include "ui/window.h"
#include "windows/main_frame_context.h"

namespace vellora {

class MainFrame : public ui::Window {
 public:
  explicit MainFrame(MainFrameContext ctx);

  // The edit-action strip (Insert, Add, Delete, Select) and the notation palette.
  ui::Toolbar Toolbar1{this, "Toolbar1"};
  ui::Toolbar Toolbar2{this, "Toolbar2"};
  // The zoom step shown on the top bar ("100%"), and the tempo box.
  ui::Label Label2{this, "Label2"};
  ui::TextBox Text1{this, "Text1"};
  // The left panel holding the palette and, under it, the tuplet button.
  ui::PictureBox Picture3{this, "Picture3"};
  ui::CommandButton Command7{this, "Command7"};
  // The part buttons on the top bar (none, upper, lower) and the note-value indicator.
  ui::CommandButton Command1{this, "Command1"};
  ui::CommandButton Command8{this, "Command8"};
  ui::CommandButton Command9{this, "Command9"};
  ui::Label Label15{this, "Label15"};
  // Never shown: File Emboss and the braille window's Ctrl+E press it, and it embosses.
  ui::CommandButton Command4{this, "Command4"};
  // Closes the splash window 10 seconds after start-up.
  ui::Timer Timer1{this, "Timer1"};
  // Play, the MIDI port (green while open, red while closed) and the two editor buttons of the top
  // bar (windows/main_frame_options.cpp).
  ui::CommandButton Command5{this, "Command5"};
  ui::CommandButton Command6{this, "Command6"};
  ui::CommandButton Command10{this, "Command10"};
  ui::CommandButton Command11{this, "Command11"};

  // The file dialog of every file command.
  ui::CommonDialog CommonDialog1;

  // The path of the current file and the program's arguments (the score document's).
  std::string& File_Path;
  std::string& Command_Line;

  // Switches the palette off: no palette tool; the edit mode is kept.
  void Clear_Buttons();
  // Switches the edit actions off; the edit mode is kept.
  void Clear_Tools();

  // Apply the edit action named by Tool1_Key with its down state Tool1_Index, and the palette tool
  // named by Tool2_Key with Tool2_Index (windows/tool_palette.cpp).
  void TB1_Press();
  void TB2_Press();

  // Translates the whole score into braille and lays the braille document out
  // (windows/translate_command.cpp).
  void Translate_Click();

  // The Styles menu: each loads its braille style and translates (windows/braille_styles.h).
  void Kbd_Style_Click();
  void Inst_Style_Click();
  void Lyr_Style_Click();
  void Sngl_Line_Click();
  void Usr_Click();

  // The commands that open the settings dialog on a tab, and File New (the dialog carries them out:
  // windows/settings_commands.cpp).
  void StaveSet_Click();
  void Bar_Set_Click();
  void BrailleSet_Click();
  void Embosser_Set_Click();
  void Printer_Set_Click();
  void MidiSetup_Click();
  void New_Click();

  // File Load Midi: a Standard MIDI File becomes the score (windows/midi_load_command.cpp).
  void MDIForm_MIDI_Click();

  // The top bar's Play, MIDI port and editor buttons (windows/main_frame_options.cpp).
  void Command5_Click();
  void Command6_Click();
  void Command10_Click();
  void Command11_Click();

 private:
  void declare_menus();
  // The menu entry of the Translate command: a failure is reported, never passed on.
  void translate_from_menu();
  void declare_tool_strips();
  void declare_tool_controls();
  // The option toggles of the View, Options and MIDI menus, and the Play, port and editor buttons
  // with their entries (windows/main_frame_options.cpp).
  void declare_option_commands();
  // The handlers of the tool controls (windows/tool_palette.cpp).
  void Toolbar1_ButtonClick(int number);
  void Toolbar2_ButtonClick(int number);
  void Tools_Menu_Click(int number);
  void Command7_Click();
  void Part_Button_Click(int16_t part);

  MainFrameContext ctx_;
};

}  // namespace vellora
