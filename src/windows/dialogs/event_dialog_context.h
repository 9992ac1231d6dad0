#pragma once
// What the event dialogs work on: the edit operations' context (score, registers, tools, ports)
// and the main frame, whose tool buttons they release and whose tuplet button shows the ratio.

#include "editing/edit_context.h"
#include "windows/common/frame_ports.h"

namespace vellora {

// The dialogs delete, overwrite and re-time events through edits: the whole edit context.
struct EventDialogContext : EditContext {
  FramePorts& frame;
};

}  // namespace vellora
