#include "midi/import_rests.h"

#include <cmath>

#include "midi/import_lengths.h"
#include "midi/import_placement.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"

namespace vellora {

void Flush_Rest(const MidiImportContext& ctx, Midi_Import_State& state) {
  RestCursor& cursor = state.Rest_Cursor;
  const double tolerance = state.Tick_Tolerance;
  const double widen = class_percent(state) / 100;
  const int shortest = ctx.settings.Shortest_Note;
  const double minimum = shortest > 0 ? state.Ticks_Per_Beat / static_cast<double>(shortest) : 0;

  // A piece that no written length matches is written as that length and what is left of it.
  auto place = [&](double ticks, const ImportMetre& metre) {
    double at = cursor.Start;
    for (;;) {
      const LengthClass length = Classify_Length(state, shortest, ticks);
      if (length.Note_Code <= 0) return;  // a piece of no written length is no rest
      Place_Imported_Rest(ctx, state, cursor.Bar, at, length.Note_Code);
      if (ticks <= length.Code_Ticks + tolerance) return;
      ticks -= length.Code_Ticks;
      at += length.Code_Ticks / metre.beat_ticks;
    }
  };
  auto next_bar = [&] {
    cursor.Bar += 1;
    cursor.Start = 1;
  };
  // Past a piece within the bar; from its end onto the next bar.
  auto move_past = [&](double ticks, const ImportMetre& metre) {
    cursor.Start += ticks / metre.beat_ticks;
    if (cursor.Start >= metre.beats() + 1 - kTickEpsilon) next_bar();
  };

  for (;;) {
    if (tolerance > 0) cursor.Ticks = std::floor(cursor.Ticks / tolerance + kTickEpsilon) * tolerance;
    const double r = cursor.Ticks;
    if (r <= 0 || r + r * widen < minimum) return;
    // Silence ends at an event of the track, and no event lies beyond the bar table: silence that
    // would (its bar could not be counted) is written no further.
    if (cursor.Bar > state.Tempo_Map.last_bar()) {
      cursor.Ticks = 0;
      return;
    }

    const ImportMetre metre = metre_of_bar(state, cursor.Bar);
    const double bar = metre.bar_ticks;
    const double unit = metre.beat_ticks;
    const double fraction = position_fraction(cursor.Start);
    const double gone = (cursor.Start - 1) * unit;  // ticks of the bar before the cursor

    // An off-beat start within the bar: first the part of the beat already gone.
    if (fraction != 0 && r > fraction * unit && gone + r <= bar + kTickEpsilon) {
      const double lead = fraction * unit;
      cursor.Ticks -= lead;
      if (lead > tolerance) {
        place(lead, metre);
        move_past(lead, metre);
        continue;
      }
    }
    double piece = cursor.Ticks;

    // Past the end of the bar: the rest of the bar (the whole bar from its first beat).
    if (piece + gone > bar + kTickEpsilon) {
      piece = std::max(0.0, bar - gone);
      cursor.Ticks -= piece;
      if (piece > tolerance) place(piece, metre);
      next_bar();
      continue;
    }

    // A whole bar from its first beat.
    if (piece >= bar - kTickEpsilon && bar > tolerance) {
      cursor.Ticks -= bar;
      place(bar, metre);
      next_bar();
      continue;
    }

    // On the beat: the whole beats first when the silence ends off a beat.
    if (fraction == 0) {
      const double whole = std::floor(piece / unit + kTickEpsilon) * unit;
      if (cursor.Ticks > whole + kTickEpsilon &&
          position_fraction(cursor.Ticks / unit + cursor.Start) > 0.06 && whole > tolerance) {
        cursor.Ticks -= whole;
        place(whole, metre);
        move_past(whole, metre);
        continue;
      }
    }

    place(cursor.Ticks, metre);
    cursor.Ticks = 0;
    return;
  }
}

}  // namespace vellora
