#pragma once
// The device lists of the settings dialog, filled from the machine at start-up; the printer lists
// again whenever the dialog opens.

#include "windows/settings/settings_context.h"

namespace vellora {

// The MIDI tab's output list: "[Default]" (item data -1) and every MIDI output device (item data
// its number from 0); the input list holds "[File Only]".
void Get_Midi_Devices(const PreferencesContext& ctx);

// The installed printers, read anew (read_installed_printers), into the Embosser tab's
// embosser_printer_box and the Printer tab's printer_box, each showing the printer chosen.
void fill_printer_lists(const PreferencesContext& ctx);

}  // namespace vellora
