/*
 * Carries chosen printer positions over to a fresh list by looking up each printer's name, and
 * picks a staff printer by putting candidates through one test.
 */
#include "score/installed_printers.h"

#include <algorithm>
#include <cstdint>

namespace vellora {

namespace {

int position_of(const std::vector<std::string>& names, const std::string& name) {
  const auto at = std::find(names.begin(), names.end(), name);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

bool names_one(const std::vector<std::string>& names, int index) {
  return index >= 0 && index < static_cast<int>(names.size());
}

}  // namespace

void read_installed_printers(Settings& settings, platform::Printers& printers) {
  std::vector<std::string> names = printers.names();
  const std::vector<std::string>& before = settings.installed_printers;
  // With A, B before and B, C now, index 1 gives B and becomes 0.
  for (int16_t* index : {&settings.Printer_Index, &settings.Embosser_Printer_Index})
    if (names_one(before, *index))
      *index = static_cast<int16_t>(position_of(names, before[static_cast<size_t>(*index)]));
  // `before` refers to this list, so both indices must be moved before it is replaced.
  settings.installed_printers = std::move(names);
}

int staff_printer(const std::vector<std::string>& names, int chosen, platform::Printers& printers) {
  // The range test runs first, so a -1 from position_of never reaches the subscript.
  const auto drives_a_printer = [&](int index) {
    return names_one(names, index) && !printers.is_raw(names[static_cast<size_t>(index)]);
  };
  if (drives_a_printer(chosen)) return chosen;
  const int system_default = position_of(names, printers.default_printer());
  if (drives_a_printer(system_default)) return system_default;
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (drives_a_printer(i)) return i;
  return -1;
}

}  // namespace vellora
