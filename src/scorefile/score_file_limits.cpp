#include "scorefile/score_file_limits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "scorefile/score_file.h"
#include "scorefile/score_file_items.h"
#include "scorefile/score_file_values.h"

namespace vellora {

namespace {

// The items a file of the present version holds before its first bar record: its tag, and the
// score's shape.
constexpr long long kItemsBeforeBarRecords = 6;
constexpr long long kItemsPerBarRecord = 4;
constexpr long long kItemsPerStaveHeader = 3;

// The first thing the reader would refuse in the file Save writes of the score, in the reader's
// own words: items counted as the file holds them, places as the user counts them. The values
// first, item by item; then the numbering of the events, which the reader checks once it has them
// all: those saved without a number are numbered after the largest number of the file, and no
// number may be given to two events (the clef, key and time that open a page all keep 0).
std::optional<std::string> first_refusal(const ScoreTables& score) {
  const int32_t records = score.Bar_Table.upper();
  long long item = kItemsBeforeBarRecords;
  for (int32_t record = 1; record <= records; ++record, item += kItemsPerBarRecord) {
    const BarInfo& info = score.Bar_Table(record);
    const ItemPlace place{.section = "bar record", .index = record};
    if (auto problem = range_problem(info.TimeSig, kTimeWordRange))
      return item_refusal_text(item + 1, "time signature", place, *problem);
    if (auto problem = range_problem(info.Key, kKeyRange))
      return item_refusal_text(item + 2, "key", place, *problem);
    if (auto problem = range_problem(info.StartTick, kStartTickRange))
      return item_refusal_text(item + 4, "start tick", place, *problem);
  }
  const int staves = score.Staves_Per_System;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < staves; ++stave, item += kItemsPerStaveHeader) {
      const ScoreEvent& header = score.event(page, stave, 0, 0);
      const ItemPlace place{.page = page + 1, .stave = stave + 1};
      if (auto problem = range_problem(header.Kind, kClefRange))
        return item_refusal_text(item + 1, "clef", place, *problem);
      if (auto problem = range_problem(header.Beat, kKeyRange))
        return item_refusal_text(item + 2, "key", place, *problem);
      if (auto problem = range_problem(header.Ticks, kTimeWordRange))
        return item_refusal_text(item + 3, "time signature", place, *problem);
    }
  item += staves;  // the interval directions
  const int bars = score.Bars_Per_Page();
  int32_t largest = 0;
  long long unnumbered = 0;
  std::optional<int32_t> given_twice;
  // Room for the numbers the score says it has given; a number beyond them makes more.
  std::vector<bool> given(static_cast<std::size_t>(std::max(score.Last_Event_Id, 0)) + 1);
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < staves; ++stave)
      for (int bar = 1; bar <= bars; ++bar) {
        const int count = score.count(page, stave, bar);
        ++item;
        if (auto problem = range_problem(count, {0, INT16_MAX}))
          return item_refusal_text(item, "event count", {.page = page + 1, .stave = stave + 1, .bar = bar},
                                   *problem);
        for (int slot = 1; slot <= count; ++slot, item += kEventItemCount) {
          const ScoreEvent& e = score.event(page, stave, bar, slot);
          if (std::optional<EventItemFault> fault = event_fault(e))
            return item_refusal_text(
                item + 1 + static_cast<int>(fault->item), event_item_name(fault->item, e.kind_code()),
                {.page = page + 1, .stave = stave + 1, .bar = bar, .slot = slot}, fault->problem);
          // Within the file's numbers, as the fault above would have said otherwise.
          const int32_t id = e.EventId;
          if (id == 0) {
            if (!keeps_no_event_number(bar, e.kind_code())) ++unnumbered;
            continue;
          }
          largest = std::max(largest, id);
          const auto at = static_cast<std::size_t>(id);
          if (at >= given.size()) given.resize(at + 1);
          if (given[at] && !given_twice) given_twice = id;
          given[at] = true;
        }
      }
  if (largest + unnumbered > kMaxScoreFileEventId) return std::string(kTooManyToNumberText);
  if (given_twice) return number_given_twice_text(*given_twice);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> score_file_refusal(const ScoreTables& score) {
  if (score_file_cells(score.Last_Page, score.Staves_Per_System, score.Bars_Per_Page(),
                       fullest_bar_slots(score)) > kMaxScoreFileCells)
    return "The score would be too large to load again.";
  if (score.Last_Event_Id > kMaxScoreFileEventId)
    return "The score would hold more events than a score file can number.";
  return first_refusal(score);
}

bool score_file_takes_another_page(const ScoreTables& score) {
  if (score.Last_Page >= INT16_MAX) return false;
  const long long cells = score_file_cells(score.Last_Page + 1, score.Staves_Per_System,
                                           score.Bars_Per_Page(), fullest_bar_slots(score));
  return cells <= kMaxScoreFileCells &&
         score.Last_Event_Id + 3LL * score.Staves_Per_System <= kMaxScoreFileEventId;
}

}  // namespace vellora
