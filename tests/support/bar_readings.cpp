/*
 * Puts each bar of a stave through one braille reader and reports, in bar order, those that cannot
 * be read or have a part whose reading count is not one.
 */
#include "support/bar_readings.h"

#include <algorithm>
#include <optional>

namespace vellora::test {

std::vector<std::string> bars_not_read_one_way(const std::vector<std::string>& bars,
                                               const std::vector<BarFrame>& frames, bool intervals_down) {
  BrailleMusicReader reader(intervals_down);
  std::vector<std::string> found;
  // Bars and frames pair by index, so a surplus in the longer list is left unread.
  for (size_t b = 0; b < bars.size() && b < frames.size(); ++b) {
    const std::string where = "bar " + std::to_string(b + 1) + " '" + bars[b] + "': ";
    std::string fault;
    const std::optional<std::vector<long>> counts =
        reader.count_readings(bars[b], frames[b].units, fault, frames[b].beat);
    if (!counts) {
      found.push_back(where + fault);
      continue;
    }
    // An empty count list passes too, since all_of holds on no elements; counts 1 and 2 give
    // "parts read 1 2 ways".
    if (std::all_of(counts->begin(), counts->end(), [](long count) { return count == 1; })) continue;
    std::string line = where + "parts read";
    for (const long count : *counts) line += " " + std::to_string(count);
    found.push_back(line + " ways");
  }
  return found;
}

}  // namespace vellora::test
