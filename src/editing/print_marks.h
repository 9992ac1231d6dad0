#pragma once
// The print page and print system marks (kinds 28 and 29) entered into a bar: they tell the
// braille where the pages and systems of the printed edition begin.

#include <cstdint>
#include <optional>

#include "score/entry_point.h"
#include "score/entry_tool.h"
#include "score/event_place.h"

namespace vellora {

struct EditContext;

// The number of each mark to enter; none: no mark of that kind.
struct PrintMarks {
  std::optional<int16_t> page;
  std::optional<int16_t> system;
};

// Enters the page mark, then the system mark, each with its number as its value, before the first
// beat of the bar of `place` (beat 0, tick 48), at `at`; the insertion stands the cursor on the
// mark. A mark is in no part: `tool` is the palette's, its part left as the entries leave it; the
// palette itself is not changed. Score_Changed is set when a mark was asked for; false when none
// was.
bool insert_print_marks(const EditContext& ctx, const PrintMarks& marks, const EventPlace& place,
                        EntryTool& tool, EntryPoint& at);

}  // namespace vellora
