#pragma once
// The main frame MDIForm1: menus, the edit-action strip, the palette, and the two document windows.

#include "ui/buttons.h"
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

  // Switches the palette off: no palette tool; the edit mode is kept.
  void Clear_Buttons();
  // Switches the edit actions off; the edit mode is kept.
  void Clear_Tools();

 private:
  void declare_menus();
  void declare_tool_strips();

  Application& app_;
};

}  // namespace vellora
