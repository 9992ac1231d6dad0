#pragma once
// What embossing works with: the embosser settings, the braille window's text, the embosser ports
// and installed printers of the machine, and the message boxes.

#include "platform/platform.h"
#include "score/settings.h"
#include "ui/dialog_service.h"
#include "ui/rich_text.h"

namespace vellora {

struct EmbossContext {
  const Settings& settings;
  // The braille document as the window shows it (braille_window.braille_box): embossed as it stands, never
  // changed.
  const ui::RichText& braille;
  platform::EmbosserPort& ports;
  platform::Printers& printers;
  ui::DialogService& dialogs;
};

}  // namespace vellora
