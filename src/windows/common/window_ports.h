#pragma once
// The ports through which the windows ask for what the program does not have yet: each is bound by
// the application object.

#include <functional>

#include "ui/port.h"

namespace vellora {

struct WindowPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The repeat options dialog RptOption, shown modeless (the Braille tab's "..." button).
  ui::Port<void()> Show_RptOption{this, "Show_RptOption"};
  // The settings dialog's stave preview: the clef, key and time signature of the stave shown.
  ui::Port<void()> Display_Stave_Settings{this, "Display_Stave_Settings"};
  // The table of the sizes of the main frame's zoom steps.
  ui::Port<void()> Size_Table{this, "Size_Table"};
  // The notation-to-braille link: the braille caret to the first line of the measure at
  // Current_Page and Current_Bar.
  ui::Port<void()> LinkBtoN{this, "LinkBtoN"};
};

}  // namespace vellora
