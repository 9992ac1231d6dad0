#include "app/startup_devices.h"

#include <algorithm>
#include <string>

#include "app/application.h"
#include "platform/embosser_ports.h"
#include "score/installed_printers.h"
#include "windows/settings/device_lists.h"

namespace vellora {

void choose_printer_and_embosser(Application& app) {
  Settings& s = app.settings;
  SettingsDialog& f = app.settings_dialog;
  const std::string wanted_printer =
      s.Ini_Printer == "Default" ? app.platform.printers.default_printer() : s.Ini_Printer;

  f.embosser_printer_box.set_enabled(false);
  f.generic_printer_note.set_enabled(false);
  const bool windows_device = s.Embosser_Port == platform::kEmbosserPrinterSetting;
  std::string wanted_embosser;
  if (!windows_device) {
    const std::pair<const char*, ui::OptionButton*> ports[] = {{"LPT1:", &f.lpt1_option},
                                                               {"LPT2:", &f.lpt2_option},
                                                               {"COM1:", &f.com1_option},
                                                               {"COM2:", &f.com2_option}};
    for (const auto& [port, option] : ports)
      if (s.Embosser_Port == port) option->set_value(true);
  } else {
    wanted_embosser = s.Ini_Embosser == "Default" ? "Generic" : s.Ini_Embosser;
    f.embosser_printer_box.set_enabled(true);
    f.generic_printer_note.set_enabled(true);
    f.windows_device_option.set_value(true);
  }

  // Later matches replace earlier ones: the last printer that matches is taken.
  fill_printer_lists(app.settings_dialog.preferences());
  int printer_index = -1;
  int embosser_position = 0;  // 1 + the embosser's index, 0 for none
  for (int i = 0; i < f.printer_box.list_count(); ++i) {
    const std::string& name = f.printer_box.list(i);
    if (name == wanted_printer) printer_index = i;
    if (windows_device && name.find(wanted_embosser) != std::string::npos) embosser_position = i + 1;
  }
  // A printer the preferences name that is not installed is no reason to send staff notation to
  // whichever queue comes first, which may be the embosser's. When every queue is raw the Printer
  // tab shows the first all the same: the print dialog opens on the PDF file then.
  if (printer_index < 0)
    printer_index = std::max(staff_printer(s.installed_printers, -1, app.platform.printers), 0);
  if (f.printer_box.list_count() > 0) f.printer_box.select_without_handler(printer_index);
  s.Printer_Index = static_cast<int16_t>(printer_index);
  if (f.embosser_printer_box.list_count() > 0) f.embosser_printer_box.select_without_handler(0);

  if (!windows_device) return;
  if (embosser_position > 0) {
    f.embosser_printer_box.select_without_handler(embosser_position - 1);
    s.Embosser_Printer_Index = static_cast<int16_t>(embosser_position - 1);
    return;
  }
  app.SplashVel.Hide_Splash();
  app.dialogs.message_box("You must install the Generic/Text Only Printer Driver before Embossing",
                          ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  f.embosser_printer_box.select_without_handler(-1);
  s.Embosser_Printer_Index = -1;
}

void choose_midi_device(Application& app) {
  Settings& s = app.settings;
  ui::ComboBox& devices = app.settings_dialog.midi_out_box;
  Get_Midi_Devices(app.settings_dialog.preferences());
  if (s.Ini_Midi_Device.find("Default") != std::string::npos) s.Ini_Midi_Device = "Default";
  for (int i = 0; s.Ini_Midi_Device != "Default" && i < devices.list_count(); ++i) {
    if (devices.list(i) != s.Ini_Midi_Device) continue;
    s.Midi_Device_Id = devices.item_data(i);
    devices.select_without_handler(i);
    return;
  }
  s.Midi_Device_Id = -1;
  if (devices.list_count() > 0) devices.select_without_handler(0);
}

}  // namespace vellora
