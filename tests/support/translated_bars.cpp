#include "support/translated_bars.h"

#include <sstream>

#include "score/bar_geometry.h"
#include "score/layout_registers.h"

namespace vellora::test {

std::vector<BarFrame> bar_frames(const ScoreTables& score) {
  std::vector<BarFrame> frames;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) {
      const BarInfo& info = score.bar_record(score.absolute_bar(page, bar));
      // The word as the score reads it: common time, or none written (a file that gave no time),
      // is 4/4, alla breve 2/2.
      LayoutRegisters time;
      load_time_signature(time, info.TimeSig);
      const int numerator = time.Time_Sig_Num;
      const int denominator = time.Time_Sig_Den;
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
