#pragma once
// The device choices and marks that the preferences file keeps beside the settings proper: the
// devices the settings dialog's lists show, the printer resolution, whether MIDI output is on, the
// stave pictures' size as the size label shows it. The windows show them and write them back as
// they change; the preferences file is written from here.

#include <cstdint>
#include <string>

namespace vellora {

struct DeviceChoices {
  std::string
      Midi_Device_Shown;  // the MIDI tab's device list (settings_dialog.midi_out_box), as its text shows it
  std::string Embosser_Printer;  // the printer the embosser uses as a Windows device
                                 // (settings_dialog.embosser_printer_box)
  std::string Printer;           // the Printer tab's printer (settings_dialog.printer_box)
  // 1 greater than 300 DPI, 2 300 DPI, 3 less than 300 DPI (settings_dialog.resolution_high_option,
  // resolution_300_option, resolution_low_option).
  int16_t Printer_Resolution = 2;
  bool Midi_Out = false;   // the Options menu's "MIDI Out" check
  std::string Start_Size;  // the size label (main_frame.size_label): "100%", or empty before a size is set

  bool operator==(const DeviceChoices&) const = default;
};

}  // namespace vellora
