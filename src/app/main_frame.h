#pragma once
// The main frame MDIForm1: menus, the edit-action strip, the palette, and the two document windows.

#include <string>

#include "ui/buttons.h"
#include "ui/common_dialog.h"
#include "ui/dialog_service.h"
#include "ui/text_box.h"
#include "ui/toolbar.h"
#include "ui/window.h"

namespace vellora {

class Application;

class MainFrame : public ui::Window {
 public:
  explicit MainFrame(Application& app);

  // The edit-action strip (Insert, Add, Delete, Select) and the notation palette.
  ui::Toolbar Toolbar1{this, "Toolbar1"};
  ui::Toolbar Toolbar2{this, "Toolbar2"};
  // The zoom step shown on the top bar ("100%"), and the tempo box.
  ui::Label Label2{this, "Label2"};
  ui::TextBox Text1{this, "Text1"};
  // The file dialog of every file command.
  ui::CommonDialog CommonDialog1;

  // The path of the current file (file-system encoding), shared by every file command.
  std::string File_Path;
  // The program's command line as start-up keeps it: a path in double quotes, or empty. The
  // first file command that takes it empties it.
  std::string Command_Line;

  // The path of the current file, shared by the file commands, and the one file dialog they
  // share, which keeps its folder and file name from one use to the next.

  // Switches the palette off: no palette tool; the edit mode is kept.
  void Clear_Buttons();
  // Switches the edit actions off; the edit mode is kept.
  void Clear_Tools();

  // Translates the whole score into braille and lays the braille document out (app/translate_command.cpp).
  void Translate_Click();

  // The Styles menu: each loads its braille style and translates (config/braille_styles.cpp).
  void Kbd_Style_Click();
  void Inst_Style_Click();
  void Lyr_Style_Click();
  void Sngl_Line_Click();
  void Usr_Click();

  // The commands that open the settings dialog on a tab, and File New (settings/settings_commands.cpp).
  void StaveSet_Click();
  void Bar_Set_Click();
  void BrailleSet_Click();
  void Embosser_Set_Click();
  void Printer_Set_Click();
  void MidiSetup_Click();
  void New_Click();

 private:
  void declare_menus();
  // The menu entry of the Translate command: a failure is reported, never passed on.
  void translate_from_menu();
  void declare_tool_strips();

  Application& app_;
};

}  // namespace vellora
