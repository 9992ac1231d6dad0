/*
 * Trims the score from its end: each last page is tested for events and lyrics, and the score,
 * braille and lyric tables shrink together with Last_Page, one page at a time.
 */
#include "score/empty_pages.h"

#include <algorithm>

#include "score/score_tables.h"

namespace vellora {

bool page_holds_no_music(const ScoreTables& tables, int16_t page) {
  const int bars = tables.Bars_Per_Page();
  for (int16_t stave = 0; stave < tables.Staves_Per_System; ++stave) {
    for (int bar = 1; bar <= bars; ++bar) {
      const int count = tables.count(page, stave, bar);
      // The first bar opens with the clef, key and time of the stave.
      const int opening = bar == 1 ? 3 : 0;
      // A fourth event in bar 1, or a first one in a later bar, settles it before any kind is
      // read.
      if (count > opening) return false;
      for (int slot = 1; slot <= count; ++slot) {
        const int16_t kind = tables.event(page, stave, bar, slot).kind_code();
        if (kind != EventKind::Clef && kind != EventKind::KeySig && kind != EventKind::TimeSig) return false;
      }
      const int absolute = tables.absolute_bar(page, bar);
      // A lyric cell outside the table's bounds counts as no lyric.
      if (tables.Lyric_Text.contains(stave, absolute) && !tables.Lyric_Text(stave, absolute).empty())
        return false;
    }
  }
  return true;
}

void drop_empty_last_pages(ScoreTables& tables, int16_t last_kept) {
  const int bars = tables.Bars_Per_Page();
  // A negative last_kept acts as 0, so page 0 is never tested.
  while (tables.Last_Page > std::max<int16_t>(last_kept, 0) &&
         page_holds_no_music(tables, tables.Last_Page)) {
    const auto page = static_cast<int16_t>(tables.Last_Page - 1);
    auto bounds = tables.Score.bounds();
    bounds[0] = page;
    tables.Score.redim_preserve(bounds);
    tables.Braille_Bars.redim_preserve({page, tables.Staves_Per_System, bars});
    // Pages count from 0: with 8 bars a page and a new last page of 2, lyrics keep bars up to 24.
    tables.Lyric_Text.redim_preserve({tables.Staves_Per_System, bars * (page + 1)});
    tables.Last_Page = page;
  }
}

}  // namespace vellora
