#include "support/translated_bars.h"

#include <sstream>

namespace vellora::test {

std::vector<BarFrame> bar_frames(const ScoreTables& score) {
  std::vector<BarFrame> frames;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) {
      const BarInfo& info = score.bar_record(score.absolute_bar(page, bar));
      const int numerator = info.TimeSig & 255;
      const int denominator = info.TimeSig >> 8;
      // A bar of quavers or shorter is counted in beats of three of them; any other in crotchets.
      const int beat = denominator >= 8 ? 3 * 4 * kUnitsPerCrotchet / denominator : kUnitsPerCrotchet;
      frames.push_back({numerator * 4 * kUnitsPerCrotchet / denominator, info.Key, beat});
    }
  return frames;
}

std::map<int, std::vector<std::string>> bars_by_stave(const std::string& written) {
  std::map<int, std::vector<std::string>> stave_bars;
  std::istringstream lines(written);
  std::string line;
  int stave = -1;
  while (std::getline(lines, line)) {
    if (line.starts_with("stave ")) {
      stave = std::stoi(line.substr(6));
    } else if (!line.starts_with("message: ")) {
      stave_bars[stave].push_back(line);
    }
  }
  return stave_bars;
}

}  // namespace vellora::test
