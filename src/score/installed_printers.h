#pragma once
// The installed printers as the program knows them. Queues come and go while the program runs, so
// the list is read anew whenever a dialog offers it; the printers chosen for staff notation and
// for the embosser are held as positions in it and follow their queues from one reading to the next.

#include <string>
#include <vector>

#include "platform/platform.h"
#include "score/settings.h"

namespace vellora {

// Reads the installed printers into `settings.installed_printers`. Printer_Index and
// Embosser_Printer_Index move with the printer they named to its place in the new list, and become
// -1 when it is gone; an index that named no printer stays as it is.
void read_installed_printers(Settings& settings, platform::Printers& printers);

// The printer for staff notation among `names`: `chosen` unless it names none or a raw queue; else
// the system's default printer unless that is raw; else the first printer that is not raw. Never a
// raw queue, whose device would take the sheet's page description for braille: -1 when no printer
// is installed or every one is raw.
int staff_printer(const std::vector<std::string>& names, int chosen, platform::Printers& printers);

}  // namespace vellora
