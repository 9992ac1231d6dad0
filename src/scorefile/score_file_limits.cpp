#include "scorefile/score_file_limits.h"

#include <algorithm>
#include <cstdint>

#include "scorefile/score_file.h"

namespace vellora {

namespace {

// A tick of 64 is the end of its beat; the reader takes no later one.
constexpr int32_t kLastFileTick = 64;

}  // namespace

std::optional<std::string> score_file_refusal(const ScoreTables& score) {
  const int bars = score.Bars_Per_Page();
  long long slots = kNewScoreEventsPerBar;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= bars; ++bar) {
        const int count = score.count(page, stave, bar);
        slots = std::max<long long>(slots, count);
        for (int slot = 1; slot <= count; ++slot) {
          const ScoreEvent& e = score.event(page, stave, bar, slot);
          const std::string where = " in bar " + std::to_string(score.absolute_bar(page, bar)) +
                                    " of stave " + std::to_string(stave + 1);
          if (e.Beat < 0)
            return "An event" + where + " would start before its bar, on beat " + std::to_string(e.Beat) +
                   ".";
          if (e.Ticks < 0 || e.Ticks > kLastFileTick)
            return "An event" + where + " would stand on tick " + std::to_string(e.Ticks) +
                   ", beyond its beat.";
          if (e.EventId < 0 || e.EventId > kMaxScoreFileEventId)
            return "An event" + where + " would have a number beyond the " +
                   std::to_string(kMaxScoreFileEventId) + " a score file holds.";
        }
      }
  if (score_file_cells(score.Last_Page, score.Staves_Per_System, bars, slots) > kMaxScoreFileCells)
    return "The score would be too large to load again.";
  if (score.Last_Event_Id > kMaxScoreFileEventId)
    return "The score would hold more events than a score file can number.";
  return std::nullopt;
}

bool score_file_takes_another_page(const ScoreTables& score) {
  if (score.Last_Page >= INT16_MAX) return false;
  const long long cells = score_file_cells(score.Last_Page + 1, score.Staves_Per_System,
                                           score.Bars_Per_Page(), fullest_bar_slots(score));
  return cells <= kMaxScoreFileCells &&
         score.Last_Event_Id + 3LL * score.Staves_Per_System <= kMaxScoreFileEventId;
}

}  // namespace vellora
