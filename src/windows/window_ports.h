#pragma once
// The ports through which the windows ask for what the program does not have yet: each is bound by
// the application object.

#include <functional>

namespace vellora {

struct WindowPorts {
  // The repeat options dialog RptOption, shown modeless (the Braille tab's "..." button).
  std::function<void()> Show_RptOption;
  // The settings dialog's stave preview: the clef, key and time signature of the stave shown.
  std::function<void()> Display_Stave_Settings;
  // The table of the sizes of the main frame's zoom steps.
  std::function<void()> Size_Table;
  // The notation-to-braille link: the braille caret to the first line of the measure at
  // Current_Page and Current_Bar.
  std::function<void()> LinkBtoN;

  // Calls `visit(name, port_is_bound)` for every port.
  template <typename Visit>
  void each(Visit visit) const {
    visit("Show_RptOption", static_cast<bool>(Show_RptOption));
    visit("Display_Stave_Settings", static_cast<bool>(Display_Stave_Settings));
    visit("Size_Table", static_cast<bool>(Size_Table));
    visit("LinkBtoN", static_cast<bool>(LinkBtoN));
  }
};

}  // namespace vellora
