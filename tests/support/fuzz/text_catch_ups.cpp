/*
 * Holds one entry per table, found by the table's address, and compares the text name kept there;
 * a table never caught up with has no entry and stands as no start's texts.
 */
#include "support/fuzz/text_catch_ups.h"

#include <algorithm>

namespace vellora::fuzz {

bool TextCatchUps::stands_as(const TextTable& table, uint64_t texts) const {
  const auto last =
      std::find_if(last_.begin(), last_.end(), [&](const CatchUp& c) { return c.table == &table; });
  return last != last_.end() && last->texts == texts;
}

void TextCatchUps::caught_up(TextTable& table, uint64_t texts) {
  table.forget_written_rows();
  const auto last =
      std::find_if(last_.begin(), last_.end(), [&](const CatchUp& c) { return c.table == &table; });
  if (last != last_.end())
    last->texts = texts;
  else
    last_.push_back({&table, texts});
}

}  // namespace vellora::fuzz
