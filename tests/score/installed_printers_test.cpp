// The installed printers read anew while the program runs, and the printer chosen for staff
// notation among them.

#include "score/installed_printers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace vellora {
namespace {

using Names = std::vector<std::string>;

// The printers chosen follow their queues to wherever a new reading puts them.
TEST(InstalledPrinters, TheChosenPrintersFollowTheirQueuesFromOneReadingToTheNext) {
  const struct {
    const char* what;
    Names before, now;
    int printer, embosser;              // indexes into `before`
    int printer_after, embosser_after;  // indexes into `now`
  } cases[] = {
      {"nothing changed", {"Office", "Embosser"}, {"Office", "Embosser"}, 0, 1, 0, 1},
      {"a queue added before both", {"Office", "Embosser"}, {"Annex", "Office", "Embosser"}, 0, 1, 1, 2},
      {"a queue added between", {"Embosser", "Office"}, {"Embosser", "Laser", "Office"}, 1, 0, 2, 0},
      {"the embosser's queue removed", {"Office", "Embosser"}, {"Office"}, 0, 1, 0, -1},
      {"the printer's queue removed", {"Annex", "Office", "Embosser"}, {"Annex", "Embosser"}, 1, 2, -1, 1},
      {"every queue removed", {"Office", "Embosser"}, {}, 0, 1, -1, -1},
      {"none chosen stays none", {"Office"}, {"Annex", "Office"}, -1, -1, -1, -1},
      {"the first reading", {}, {"Office", "Embosser"}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings settings;
    settings.installed_printers = c.before;
    settings.Printer_Index = static_cast<int16_t>(c.printer);
    settings.Embosser_Printer_Index = static_cast<int16_t>(c.embosser);
    platform::FakePrinters printers;
    printers.printer_names = c.now;
    read_installed_printers(settings, printers);
    EXPECT_EQ(settings.installed_printers, c.now);
    EXPECT_EQ(settings.Printer_Index, c.printer_after);
    EXPECT_EQ(settings.Embosser_Printer_Index, c.embosser_after);
  }
}

// Staff notation goes to the printer chosen, the system's default or the first that is not raw,
// and never to a raw queue (an embosser's), even when every printer installed is one.
TEST(InstalledPrinters, StaffNotationNeverGoesToARawQueue) {
  const struct {
    const char* what;
    Names names, raw;
    std::optional<std::string> system_default;
    int chosen;
    int printer;
  } cases[] = {
      {"the choice", {"Embosser", "Office", "Laser"}, {"Embosser"}, "Office", 2, 2},
      {"no choice: the default", {"Embosser", "Laser", "Office"}, {"Embosser"}, "Office", -1, 2},
      {"a raw choice: the default", {"Embosser", "Laser", "Office"}, {"Embosser"}, "Office", 0, 2},
      {"a choice past the list: the default", {"Embosser", "Office"}, {"Embosser"}, "Office", 5, 1},
      {"a raw default: the first not raw", {"Embosser", "Laser", "Office"}, {"Embosser"}, "Embosser", 0, 1},
      {"no default: the first not raw",
       {"Braille", "Embosser", "Office"},
       {"Braille", "Embosser"},
       "",
       -1,
       2},
      {"a default not installed", {"Embosser", "Office"}, {"Embosser"}, "Gone", -1, 1},
      {"every queue raw: not the choice", {"Braille", "Embosser"}, {"Braille", "Embosser"}, "Braille", 1, -1},
      {"every queue raw, no choice: none", {"Braille", "Embosser"}, {"Braille", "Embosser"}, "", -1, -1},
      {"the only queue raw and the default", {"Embosser"}, {"Embosser"}, "Embosser", 0, -1},
      {"no printer", {}, {}, "", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::FakePrinters printers;
    printers.printer_names = c.names;
    printers.raw_queues = c.raw;
    printers.default_name = c.system_default;
    EXPECT_EQ(staff_printer(c.names, c.chosen, printers), c.printer);
  }
}

}  // namespace
}  // namespace vellora
