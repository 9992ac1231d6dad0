#include "midi/import_legato.h"

#include <algorithm>

#include "midi/import_lengths.h"
#include "midi/midi_import_state.h"

namespace vellora {

namespace {

// The longest overlap of fast legato, in seconds.
constexpr double kFastLegatoSeconds = 0.1;
// The part of the time between two starts by which slow legato overlaps.
constexpr double kSlowLegatoPart = 0.25;
// The tempo of a bar that gives none, in crotchets per minute.
constexpr double kDefaultTempo = 120;

// Seconds per tick at `tick`, by the tempo of its bar.
double seconds_per_tick(const Midi_Import_State& state, double tick) {
  const auto& bars = state.Tempo_Map.bars();
  const int bar = std::min(Position_Of_Now(state, tick).Bar, state.Tempo_Map.last_bar());
  const double tempo = bars[static_cast<std::size_t>(std::max(bar, 1))].Tempo;
  return 60 / ((tempo > 0 ? tempo : kDefaultTempo) * state.Ticks_Per_Beat);
}

}  // namespace

bool played_legato(const OverlapIntoNext& o) {
  // Tick times that rounding leaves a little off a whole tick are taken at that tick.
  if (o.overlap > o.crotchet - kTickEpsilon) return false;
  if (o.overlap < kSlowLegatoPart * o.struck_before - kTickEpsilon) return true;
  return (o.overlap - kTickEpsilon) * o.seconds_per_tick <= kFastLegatoSeconds &&
         o.overlap < o.struck_before - kTickEpsilon;
}

std::vector<HeldNote> legato_notes(const Midi_Import_State& state) {
  // The notes in the order they are struck, and their starts.
  std::vector<HeldNote> struck = state.Held_Notes;
  std::stable_sort(struck.begin(), struck.end(),
                   [](const HeldNote& a, const HeldNote& b) { return a.on < b.on; });
  std::vector<double> onsets;
  onsets.reserve(struck.size());
  for (const HeldNote& held : struck) onsets.push_back(held.on);
  const double together = state.Tick_Tolerance;
  std::vector<HeldNote> notes = state.Held_Notes;
  for (HeldNote& note : notes) {
    // The notes passed over are struck under this one and end with it: as a track sounds each key
    // once at a time, no note is passed over by more than 128 others.
    auto next = std::upper_bound(onsets.begin(), onsets.end(), note.on + together);
    while (next != onsets.end() && *next < note.off &&
           struck[static_cast<std::size_t>(next - onsets.begin())].off <= note.off + together)
      ++next;
    if (next == onsets.end() || *next >= note.off) continue;
    const OverlapIntoNext overlap{.overlap = note.off - *next,
                                  .struck_before = *next - note.on,
                                  .crotchet = static_cast<double>(state.Ticks_Per_Beat),
                                  .seconds_per_tick = seconds_per_tick(state, *next)};
    if (played_legato(overlap)) note.off = *next;
  }
  return notes;
}

}  // namespace vellora
