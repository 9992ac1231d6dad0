/*
 * Keeps, for each stave, a map from absolute bar to the slots of its tie and slur events, so that
 * the slur preparation can walk them in score order. update_span_event_index either rereads just
 * the rows the score reports as written or, when the shape changed or the rows are not known,
 * rebuilds every bar. Both ways go through read_bar, which replaces a bar's whole entry, so
 * reading a bar twice gives the same result.
 */
#include "braille/music/span_event_index.h"

#include "score/score_tables.h"

namespace vellora {

namespace {

void read_bar(SpanEventIndex& index, const ScoreTables& score, int page, int stave, int bar) {
  // The bar's tie and slur events are counted first, so that their list takes its storage once.
  const int count = score.count(page, stave, bar);
  const auto each_span_event = [&](auto visit) {
    for (int slot = 1; slot <= count; ++slot) {
      const int kind = score.event(page, stave, bar, slot).kind_code();
      if (kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd) visit(slot);
    }
  };
  size_t found = 0;
  each_span_event([&](int) { ++found; });
  std::map<int32_t, std::vector<int16_t>>& stave_bars = index.bars[static_cast<size_t>(stave)];
  // Bars count from 1: with 10 bars per page, page 2 bar 3 gets key 23 and page 0 bar 10 gets key
  // 10.
  const int32_t key = page * index.bars_per_page + bar;
  if (found == 0) {
    stave_bars.erase(key);
    return;
  }
  std::vector<int16_t> slots;
  slots.reserve(found);
  each_span_event([&](int slot) { slots.push_back(static_cast<int16_t>(slot)); });
  stave_bars[key] = std::move(slots);
}

}  // namespace

void update_span_event_index(SpanEventIndex& index, const ScoreTables& score) {
  const WrittenRows<3>& written = score.Score.written_rows();
  const int bars = score.Bars_Per_Page();
  const bool same_shape = index.last_page == score.Last_Page && index.staves == score.Staves_Per_System &&
                          index.bars_per_page == bars;
  if (same_shape && !written.all()) {
    for (const WrittenRows<3>::Row& row : written.rows())
      if (row[0] <= score.Last_Page && row[1] < score.Staves_Per_System && row[2] >= 1 && row[2] <= bars)
        read_bar(index, score, row[0], row[1], row[2]);
    return;
  }
  // The shape is stored before any bar is read, since read_bar builds its keys from
  // index.bars_per_page.
  index.last_page = score.Last_Page;
  index.staves = score.Staves_Per_System;
  index.bars_per_page = bars;
  index.bars.assign(static_cast<size_t>(score.Staves_Per_System), {});
  for (int stave = 0; stave < score.Staves_Per_System; ++stave)
    for (int page = 0; page <= score.Last_Page; ++page)
      for (int bar = 1; bar <= bars; ++bar) read_bar(index, score, page, stave, bar);
}

}  // namespace vellora
