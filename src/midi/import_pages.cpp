/*
 * Readies pages and bar records ahead of the imported events and works out where each one is
 * entered. Tempo-map records go into Bar_Table first, because the passes that order and beam the
 * bars come after and read them there. The page in hand is shared through Current_Page, which
 * Grow_Pages changes, so its caller must set it again before placing or measuring an event.
 */
#include "midi/import_pages.h"

#include <algorithm>
#include <cmath>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "midi/import_lengths.h"
#include "midi/midi_import_context.h"
#include "midi/tempo_map.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/page_append.h"

namespace vellora {

void publish_import_bars(ScoreTables& score, const TempoMap& map, int first, int last) {
  const int upper = score.Bar_Table.upper();
  if (last > upper) {
    score.Bar_Table.redim_preserve({last});
    // Runs upward so that each new record copies one already filled: with upper 4 and last 6,
    // records 5 and 6 both become copies of 4.
    for (int b = std::max(upper + 1, 1); b <= last; ++b) score.Bar_Table(b) = score.Bar_Table(b - 1);
  }
  const int map_last = map.last_bar();
  // target_of passes absolute_bar - 1 as first, which is 0 for the first bar of the piece; record
  // 0 is left as it is.
  for (int b = std::max(first, 1); b <= last; ++b) {
    const ImportBar& bar = map.bars()[static_cast<std::size_t>(std::min(b, map_last))];
    BarInfo& info = score.Bar_Table(b);
    info.TimeSig = bar.TimeSig;
    info.Tempo = bar.Tempo;
    info.Key = bar.Key;
    // Bars past the map take its last metre, tempo and key, but keep the StartTick the table
    // already holds for them.
    if (b <= map_last) info.StartTick = static_cast<int64_t>(round_half_even(bar.StartTick));
  }
}

void Grow_Pages(const MidiImportContext& ctx, const TempoMap& map, int16_t page, int16_t stave) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  const int bars = score.Bars_Per_Page();
  skip_failure([&] {
    // Ends with Last_Page at page + 1 or more, since the end of this function writes to that page.
    while (score.Last_Page <= page) {
      append_score_page(score, ctx.reg);
      ctx.ports.redraw_page();
    }
  });
  reg.Current_Page = page;
  skip_failure([&] { score.event(page, stave, 1, 3) = score.event(0, 0, 1, 3); });

  // Bar passes: order whatever the stave holds on the page.
  skip_failure(
      [&] { publish_import_bars(score, map, score.absolute_bar(page, 1), score.absolute_bar(page, bars)); });
  for (int bar = 1; bar <= bars; ++bar) {
    reg.Draw_Stave = stave;
    reg.Draw_Bar = static_cast<int16_t>(bar);
    Notation_ReOrder(ctx, stave, static_cast<int16_t>(bar));
    reg.Current_Stave = stave;
    reg.Current_Bar = static_cast<int16_t>(bar);
    order_chords_in_bar(ctx);
    if (ctx.settings.Auto_Beam) {
      for (int16_t part = 0; part <= 2; ++part) auto_beam_bar(ctx, part);
    }
  }

  // The page after: bar 1 of the stave opens as page 0's does.
  const int16_t next = static_cast<int16_t>(page + 1);
  reg.Current_Page = next;
  skip_failure([&] {
    for (int slot = 1; slot <= 3; ++slot) score.event(next, stave, 1, slot) = score.event(0, stave, 1, slot);
    // The three copied events count as written, so open_slot gives the first imported event of
    // this bar slot 4.
    score.count(next, stave, 1) = 3;
  });
}

int32_t Event_Entry_X(const MidiImportContext& ctx, int16_t stave, int16_t bar, double position,
                      const ImportMetre& metre) {
  LayoutRegisters& layout = ctx.layout;
  int32_t x = 0;
  skip_failure([&] {
    Notation_Get_BarOs(ctx, stave, bar);
    Notation_Beat_Width(layout, metre.numerator, metre.denominator);
    x = static_cast<int32_t>(std::floor(event_x(layout, beat_of(position), tick_in_beat(position, metre))));
  });
  return x;
}

}  // namespace vellora
