/*
 * Completes the stave of a track after its notes are written, by finding what each part leaves
 * uncovered in a bar and handing it to Flush_Rest. Written events become spans in fill_bar, and
 * gaps_of turns the spans into gaps. A gap travels through the shared Rest_Cursor as its start,
 * with its end passed as a tick, which works only while no key is sounding.
 */
#include "midi/import_part_rests.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/failure_scope.h"
#include "midi/import_lengths.h"
#include "midi/import_placement.h"
#include "midi/import_rests.h"
#include "midi/imported_notes.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"

namespace vellora {

namespace {

constexpr int kParts = 3;

// A note or rest written with its own time (chord notes share their head's).
bool own_time(const ScoreEvent& event) { return event.kind_code() == EventKind::AddedNote; }

struct BarPlace {
  int page = 0;
  int bar = 1;
};

// The stretches of a bar, in ticks from its start, that no event of a part covers.
std::vector<std::pair<double, double>> gaps_of(std::vector<std::pair<double, double>> spans, double bar_ticks,
                                               double tolerance) {
  // The sweep needs the spans by start. With a bar of 1920, a tolerance of 10 and spans 0-480 and
  // 960-1440, it yields 480-960 and 1440-1920.
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> gaps;
  double covered = 0;
  for (const auto& [start, end] : spans) {
    if (start > covered + tolerance) gaps.emplace_back(covered, start);
    // A short span inside a longer one must not move the covered end back.
    covered = std::max(covered, end);
  }
  if (bar_ticks > covered + tolerance) gaps.emplace_back(covered, bar_ticks);
  return gaps;
}

void fill_bar(const MidiImportContext& ctx, Midi_Import_State& state, int stave, int absolute_bar,
              const BarPlace& at) {
  ScoreTables& score = ctx.score;
  std::array<bool, kParts> has_notes{};
  std::array<bool, kParts> has_rests{};
  for (int slot = 1; slot <= score.count(at.page, stave, at.bar); ++slot) {
    const ScoreEvent& e = score.event(at.page, stave, at.bar, slot);
    if (!own_time(e)) continue;
    (e.Value == RestValue ? has_rests : has_notes)[static_cast<std::size_t>(e.part())] = true;
  }
  if (!has_notes[1] && !has_notes[2]) return;
  // The silence of the whole stave belongs to no part: each part writes its own instead.
  if (!has_notes[0] && has_rests[0]) {
    // Goes from the last slot down, so that a removal does not shift the slots still to be looked
    // at.
    for (int slot = score.count(at.page, stave, at.bar); slot >= 1; --slot) {
      const ScoreEvent& e = score.event(at.page, stave, at.bar, slot);
      if (own_time(e) && e.Value == RestValue && e.part() == 0)
        remove_imported_event(score, at.page, stave, at.bar, slot);
    }
  }

  const ImportMetre metre = metre_of_bar(state, absolute_bar);
  const double bar_start = bar_start_tick(state, absolute_bar);
  for (int part = 0; part < kParts; ++part) {
    if (!has_notes[static_cast<std::size_t>(part)]) continue;
    std::vector<std::pair<double, double>> spans;
    for (int slot = 1; slot <= score.count(at.page, stave, at.bar); ++slot) {
      const ScoreEvent& e = score.event(at.page, stave, at.bar, slot);
      // Rests count as cover too, so silence a part already has written is not filled twice.
      if (!own_time(e) || e.part() != part) continue;
      // Beat 2 with Ticks 32 at 480 ticks a beat starts at (1 + 0.5) * 480 = 720.
      const double start = ((e.Beat - 1) + e.Ticks / 64.0) * metre.beat_ticks;
      spans.emplace_back(start, start + code_ticks(state, e.Duration));
    }
    state.Rest_Part = part;
    for (const auto& [from, to] : gaps_of(spans, metre.bar_ticks, state.Tick_Tolerance)) {
      // Ticks can start at 0, as Flush_Rest works it out from Start and the end tick. A gap from
      // tick 480 at 480 ticks a beat gives Start 2.
      state.Rest_Cursor = RestCursor{.Start = from / metre.beat_ticks + 1, .Ticks = 0, .Bar = absolute_bar};
      Flush_Rest(ctx, state, bar_start + to);
    }
  }
  state.Rest_Part = 0;
}

}  // namespace

void fill_part_silences(const MidiImportContext& ctx, Midi_Import_State& state) {
  const int stave = state.Event_Stave - 1;
  // Nothing sounds any more: the silences are measured from the written notes alone.
  start_track_notes(state);
  if (stave < 0 || state.Event_Stave >= state.Track_Count) return;
  ScoreTables& score = ctx.score;
  const int per_page = score.Bars_Per_Page();
  const int last = std::min(piece_last_bar(state), state.Tempo_Map.last_bar());
  for (int absolute_bar = 1; absolute_bar <= last; ++absolute_bar) {
    // With 4 bars a page, absolute bar 10 is bar 2 of page 2, pages counting from 0.
    const BarPlace at{.page = (absolute_bar - 1) / per_page, .bar = (absolute_bar - 1) % per_page + 1};
    if (at.page > score.Last_Page) break;
    skip_failure([&] { fill_bar(ctx, state, stave, absolute_bar, at); });
  }
  // A bar given up midway can leave its own part number here.
  state.Rest_Part = 0;
  start_track_notes(state);
}

}  // namespace vellora
