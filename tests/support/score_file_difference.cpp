/*
 * Splits both texts at their commas and reports the first item that differs, with its neighbours.
 */
#include "support/score_file_difference.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace vellora::test {

std::string first_item_difference(const std::string& a, const std::string& b) {
  const auto items = [](const std::string& text) {
    std::vector<std::string> found;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) found.push_back(item);
    return found;
  };
  const std::vector<std::string> these = items(a), those = items(b);
  for (size_t i = 0; i < std::max(these.size(), those.size()); ++i) {
    if (i < these.size() && i < those.size() && these[i] == those[i]) continue;
    std::string around = "item " + std::to_string(i) + ":";
    // Up to five items before and seven after: a difference at item 12 shows items 7 to 19. Below
    // item 5 the window starts at 0, as size_t would wrap; "-" marks a missing item.
    for (size_t j = i < 5 ? 0 : i - 5; j < i + 8; ++j)
      around += " " + (j < these.size() ? these[j] : "-") + "/" + (j < those.size() ? those[j] : "-");
    return around;
  }
  // The same items, yet not the same text: one ends with a comma more.
  return a == b ? "" : "the same items, parted otherwise";
}

}  // namespace vellora::test
