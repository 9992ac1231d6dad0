#pragma once
// The program printing and embossing through the desktop's printers (CUPS), everything else
// recorded.

#include "app/application.h"
#include "platform/fake_platform.h"
#include "qt/desktop_printers.h"
#include "ui/scripted_dialogs.h"

namespace vellora::test {

struct ProgramOnDesktopPrinters {
  platform::FakePlatform fakes;
  qt::DesktopPrinters printers;
  ui::ScriptedDialogs dialogs;
  Application app{platform::Platform{fakes.fonts, fakes.sounds, fakes.clock, fakes.midi, printers,
                                     fakes.embosser, fakes.help, fakes.clipboard},
                  dialogs};
};

}  // namespace vellora::test
