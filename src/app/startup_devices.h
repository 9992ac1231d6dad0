#pragma once
// The devices chosen at start-up from the preferences and what the machine has.

namespace vellora {

class Application;

// The printer for staff notation and the embosser. The printer is the installed printer named
// exactly as Ini_Printer ("Default": the system's default printer), else the one staff_printer
// chooses (the system's default, never a raw queue), else the first; with the port "WINDEV" the
// embosser is the last installed printer whose name holds Ini_Embosser ("Default": "Generic").
// When none holds it the embosser stays unset (Embosser_Printer_Index -1) with a warning: braille
// is never sent to the printer for staff notation by default.
void choose_printer_and_embosser(Application& app);

// Lists the MIDI output devices and takes the one Ini_Midi_Device names exactly; a name holding
// "Default", and a name no device has, take the default device (-1).
void choose_midi_device(Application& app);

}  // namespace vellora
