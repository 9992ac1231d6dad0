#pragma once
// Where the tie and slur events of the score stand (start event 25, end event 26), kept from one
// slur preparation to the next: a preparation looks again only at the bars written since, instead
// of reading every event of the score three times over.

#include <cstdint>
#include <map>
#include <vector>

namespace vellora {

struct ScoreTables;

struct SpanEventIndex {
  // For each stave, the bars that hold a tie or slur event, by absolute bar (score order), with the
  // slots of those events in order.
  std::vector<std::map<int32_t, std::vector<int16_t>>> bars;
  // The score's shape when the index was made; -1 before it is made.
  int32_t last_page = -1;
  int32_t staves = 0;
  int32_t bars_per_page = 0;
  bool operator==(const SpanEventIndex&) const = default;
};

// Brings the index up to date with the score: the bars written since the bars were last compared
// with their records are read again, or every bar when the score cannot tell which or its shape
// changed. The writes a preparation itself makes (span kinds, continuation events after the bar's
// events) move no tie or slur event.
void update_span_event_index(SpanEventIndex& index, const ScoreTables& score);

}  // namespace vellora
