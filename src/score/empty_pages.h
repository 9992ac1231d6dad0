#pragma once
// Dropping the pages at the end of the score that hold no music.

#include <cstdint>

namespace vellora {

struct ScoreTables;

// Whether a page holds nothing but the clef, key and time of each stave's first bar, and no lyric.
bool page_holds_no_music(const ScoreTables& tables, int16_t page);

// Removes, from the end of the score, the pages after `last_kept` that hold no music; page 0
// always stays. The current page is left to the caller.
void drop_empty_last_pages(ScoreTables& tables, int16_t last_kept);

}  // namespace vellora
