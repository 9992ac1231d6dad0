#pragma once
// The platform services of the Linux desktop: the Qt clipboard, fonts loaded for the program's
// run, the start and end sounds, the help window, the steady clock, the MIDI output devices, the
// installed printers and the embosser ports.

#include <map>
#include <memory>
#include <string>

#include "platform/device_embosser_port.h"
#include "platform/platform.h"
#include "platform/steady_clock.h"
#include "qt/alsa_sounds.h"
#include "qt/desktop_midi_output.h"
#include "qt/desktop_printers.h"
#include "qt/help_window.h"
#include "ui/dialog_service.h"

namespace vellora::qt {

// The clipboard holds the program's CR LF line breaks as the desktop's line feeds.
class QtClipboard : public platform::Clipboard {
 public:
  std::string text() override;
  void set_text(const std::string& text) override;
};

class QtFonts : public platform::Fonts {
 public:
  bool add_font(const std::string& path) override;
  void remove_font(const std::string& path) override;

 private:
  std::map<std::string, int> loaded_;
};

// Shows the HTML help, "index.html" in the help folder, in the program's own help window (made when
// first needed, so a Qt application object must exist by then); a topic is the anchor "topic-N" of
// that page. A missing page is reported, not opened.
class DesktopHelp : public platform::Help {
 public:
  DesktopHelp(std::string help_dir, ui::DialogService& dialogs);
  void show_contents() override;
  void show_topic(int topic) override;
  // The window, once help has been shown; null before.
  HelpWindow* window() const { return window_.get(); }

 private:
  void open(const std::string& fragment);
  std::string help_dir_;
  ui::DialogService& dialogs_;
  std::unique_ptr<HelpWindow> window_;
};

struct DesktopPlatform {
  DesktopPlatform(const std::string& data_dir, ui::DialogService& dialogs);

  QtFonts fonts;
  AlsaSounds sounds;
  platform::SteadyClock clock;
  DesktopMidiOutput midi;
  DesktopPrinters printers;
  platform::DeviceEmbosserPort embosser;
  DesktopHelp help;
  QtClipboard clipboard;

  platform::Platform platform() {
    return platform::Platform{fonts, sounds, clock, midi, printers, embosser, help, clipboard};
  }
};

}  // namespace vellora::qt
