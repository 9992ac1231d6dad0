#include "score/page_append.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/checked_int.h"
#include "score/clef_in_force.h"
#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {

void append_score_page(ScoreTables& tables, Registers& regs) {
  const int bars = tables.Bars_Per_Page();
  const int16_t previous = tables.Last_Page;
  const int16_t new_page = add16(previous, 1);

  // The slot is the fastest index, so growing the page bound keeps every cell in place.
  auto bounds = tables.Score.bounds();
  bounds[0] = new_page;
  tables.Score.redim_preserve(bounds);
  tables.Last_Page = new_page;
  tables.Braille_Bars.redim({new_page, tables.Staves_Per_System, bars});
  tables.Lyric_Text.redim_preserve({tables.Staves_Per_System, bars * (new_page + 1)});

  const int32_t needed = bars * (new_page + 1);
  const int32_t old_upper = tables.Bar_Table.upper();
  if (needed > old_upper) {
    tables.Bar_Table.redim_preserve({needed});
    // Time signature, tempo and key run on into the new records.
    for (int32_t i = std::max(old_upper + 1, 1); i <= needed; ++i)
      tables.Bar_Table(i) = tables.Bar_Table(i - 1);
  }

  regs.Current_Page = new_page;
  const int last_bar_before = tables.absolute_bar(previous, bars);
  for (int16_t stave = 0; stave < tables.Staves_Per_System; ++stave) {
    for (int slot = 1; slot <= 3; ++slot) {
      ScoreEvent& copy = tables.event(new_page, stave, 1, slot) = tables.event(0, stave, 1, slot);
      // A copy is an event of its own: the id stays with page 0's event, which the locator names.
      copy.EventId = 0;
    }
    // The key and time in force at the end of the page before, where the bar table knows them.
    if (tables.Bar_Table.contains(last_bar_before)) {
      const BarInfo& info = tables.Bar_Table(last_bar_before);
      if (tables.event(new_page, stave, 1, 2).Kind == EventKind::KeySig)
        tables.event(new_page, stave, 1, 2).Value = info.Key;
      if (tables.event(new_page, stave, 1, 3).Kind == EventKind::TimeSig && info.TimeSig != 0)
        tables.event(new_page, stave, 1, 3).Value = to_i16(static_cast<long long>(info.TimeSig));
    }
    clef_at_bar_end(tables, regs, previous, stave, static_cast<int16_t>(bars));
    tables.event(new_page, stave, 1, 1).Value = regs.Stave_Clef[static_cast<size_t>(stave)];
    tables.count(new_page, stave, 1) = 3;
  }
}

void reserve_score_pages(ScoreTables& tables, int last_page) {
  if (last_page <= tables.Last_Page) return;
  const int bars = tables.Bars_Per_Page();
  // Room no table could be given is not kept: the appends themselves refuse such a score.
  const long long bar_count = static_cast<long long>(bars) * (static_cast<long long>(last_page) + 1);
  if (bar_count > std::numeric_limits<int32_t>::max()) return;
  const auto last_bar = static_cast<int32_t>(bar_count);
  auto score = tables.Score.bounds();
  score[0] = last_page;
  tables.Score.reserve(score);
  tables.Braille_Bars.reserve({last_page, tables.Staves_Per_System, bars});
  tables.Lyric_Text.reserve({tables.Staves_Per_System, last_bar});
  tables.Bar_Table.reserve({last_bar});
}

}  // namespace vellora
