#pragma once
// What the event dialogs work on: the edit operations' context (score, registers, tools, ports)
// and the main frame, whose tool buttons they release and whose tuplet button shows the ratio.

#include "editing/edit_context.h"

namespace vellora {

class MainFrame;

struct EventDialogContext : EditContext {
  MainFrame& MDIForm1;
};

}  // namespace vellora
