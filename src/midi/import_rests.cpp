#include "midi/import_rests.h"

#include <algorithm>
#include <cmath>

#include "midi/import_lengths.h"
#include "midi/import_placement.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"

namespace vellora {

namespace {

// Where the silence after the last written note begins. The written lengths lie on a grid of
// sixty-fourths of a crotchet, except a triplet's: its notes are written in the dotted class just
// above them (a quaver triplet as a dotted semiquaver), so the last note of a triplet seems to end
// past the beat where the triplet ends. Such an end goes back to the sixth of a crotchet before
// it, where every triplet of crotchets, quavers or semiquavers ends.
double silence_start(const Midi_Import_State& state) {
  const RestCursor& cursor = state.Rest_Cursor;
  const double q = state.Ticks_Per_Beat;
  const double bar_start = bar_start_tick(state, cursor.Bar);
  const double offset = tick_of(state, {cursor.Bar, cursor.Start}) - bar_start;
  const double sixty_fourths = offset / (q / 16);
  if (q <= 0 || std::abs(sixty_fourths - std::round(sixty_fourths)) < 1e-6) return bar_start + offset;
  const double sixth = q / 6;
  return bar_start + std::floor(offset / sixth + kTickEpsilon) * sixth;
}

}  // namespace

void Flush_Rest(const MidiImportContext& ctx, Midi_Import_State& state, double now) {
  RestCursor& cursor = state.Rest_Cursor;
  if (state.Sounding_Keys.empty()) {
    const double start = silence_start(state);
    if (start < now) {
      const ImportPosition at = Position_Of_Now(state, start);
      cursor.Start = at.Start;
      cursor.Bar = at.Bar;
    }
    cursor.Ticks = std::max(0.0, now - start);
  }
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
    move_past(cursor.Ticks, metre);
    cursor.Ticks = 0;
    return;
  }
}

}  // namespace vellora
