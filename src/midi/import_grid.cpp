#include "midi/import_grid.h"

#include <algorithm>
#include <cmath>

#include "midi/midi_import_state.h"

namespace vellora {

namespace {

// The finest shortest note an import offers, in notes per crotchet.
constexpr double kFinestNotesPerCrotchet = 16;

// The triplet classes of the import (see the tuplet marking).
constexpr float kQuaverTripletCode = 7;
constexpr float kSemiquaverTripletCode = 5;
constexpr float kCrotchetTripletCode = 9;

// The division of a stretch from `start` in steps of `unit` (the last one ending at `end`) nearest
// to `tick`; half-way goes to the later.
double nearest_step(double start, double end, double unit, double tick) {
  const double below = start + std::floor((tick - start) / unit + kTickEpsilon) * unit;
  const double above = std::min(below + unit, end);
  return tick - below < above - tick - kTickEpsilon ? below : above;
}

struct Fit {
  double total = 0;
  double worst = 0;
};

}  // namespace

ImportGrid::ImportGrid(const Midi_Import_State& state, const std::vector<HeldNote>& notes, double plain_ticks,
                       int last_bar)
    : plain_ticks_(plain_ticks), finest_ticks_(state.Ticks_Per_Beat / kFinestNotesPerCrotchet) {
  for (int bar = 1; bar <= last_bar; ++bar) {
    const ImportMetre metre = metre_of_bar(state, bar);
    const double start = bar_start_tick(state, bar);
    const double end = start + metre.bar_ticks;
    if (metre.beat_ticks <= 0) continue;
    // Triplets divide a crotchet beat of simple time.
    const bool simple = metre.denominator == 2 || metre.denominator == 4;
    for (double t = start; t < end - kTickEpsilon; t += metre.beat_ticks) {
      Beat beat;
      beat.start = t;
      beat.end = std::min(t + metre.beat_ticks, end);
      beat.may_divide_in_three = simple && std::abs(beat.end - beat.start - metre.beat_ticks) < kTickEpsilon;
      beat.last_of_bar = beat.end >= end - kTickEpsilon;
      beats_.push_back(std::move(beat));
    }
  }
  for (const HeldNote& note : notes) {
    for (double tick : {note.on, note.off}) {
      const Beat* found = beat_of(tick);
      if (found == nullptr) continue;
      Beat& beat = beats_[static_cast<std::size_t>(found - beats_.data())];
      if (tick - beat.start < kTickEpsilon)
        beat.played_at_start = true;
      else
        beat.points.push_back(tick);
    }
  }
  for (Beat& beat : beats_) choose_division(beat);
  pair_crotchet_triplets();
  // Quaver triplets shorter than the shortest note were only candidates for crotchet triplets.
  for (Beat& beat : beats_)
    if (beat.division == Division::QuaverTriplets &&
        (beat.end - beat.start) / 3 < plain_ticks_ - kTickEpsilon)
      beat.division = Division::Plain;
  for (const Beat& beat : beats_) {
    const double length = beat.end - beat.start;
    switch (beat.division) {
      case Division::QuaverTriplets:
        triplets_.push_back({beat.start, length / 3, kQuaverTripletCode});
        break;
      case Division::SemiquaverTriplets:
        triplets_.push_back({beat.start, length / 6, kSemiquaverTripletCode});
        triplets_.push_back({beat.start + length / 2, length / 6, kSemiquaverTripletCode});
        break;
      case Division::CrotchetTriplets:
        if (!beat.second_of_pair) triplets_.push_back({beat.start, 2 * length / 3, kCrotchetTripletCode});
        break;
      case Division::Plain:
        break;
    }
  }
}

const ImportGrid::Beat* ImportGrid::beat_of(double tick) const {
  if (beats_.empty() || tick >= beats_.back().end - kTickEpsilon) return nullptr;
  const auto after = std::upper_bound(beats_.begin(), beats_.end(), tick + kTickEpsilon,
                                      [](double t, const Beat& beat) { return t < beat.start; });
  if (after == beats_.begin()) return nullptr;
  return &*(after - 1);
}

double ImportGrid::nearest(const Beat& beat, double tick) const {
  const double length = beat.end - beat.start;
  switch (beat.division) {
    case Division::QuaverTriplets:
      return nearest_step(beat.start, beat.end, length / 3, tick);
    case Division::SemiquaverTriplets:
      return nearest_step(beat.start, beat.end, length / 6, tick);
    case Division::CrotchetTriplets: {
      // The one triplet division inside the beat: two thirds into the first beat, one into the second.
      const double inner = beat.start + length * (beat.second_of_pair ? 1.0 / 3 : 2.0 / 3);
      const double below = tick < inner ? beat.start : inner;
      const double above = tick < inner ? inner : beat.end;
      return tick - below < above - tick - kTickEpsilon ? below : above;
    }
    case Division::Plain:
      break;
  }
  return nearest_step(beat.start, beat.end, plain_ticks_, tick);
}

void ImportGrid::choose_division(Beat& beat) const {
  if (!beat.may_divide_in_three || beat.points.empty() || plain_ticks_ <= 0) return;
  auto fit = [&](double unit) {
    Fit f;
    for (double p : beat.points) {
      const double miss = std::abs(p - nearest_step(beat.start, beat.end, unit, p));
      f.total += miss;
      f.worst = std::max(f.worst, miss);
    }
    return f;
  };
  const double length = beat.end - beat.start;
  // Triplets only where they fit better than the finest plain division, and never further than
  // half of one: how fine the written grid is does not make a beat triplets.
  double best = fit(finest_ticks_).total;
  const double reach = finest_ticks_ / 2 + kTickEpsilon;
  // Quaver triplets shorter than the shortest note are still tried, for three crotchets over two
  // beats; alone they are written plainly.
  const bool crotchet_triplets_allowed = 2 * length / 3 >= plain_ticks_ - kTickEpsilon;
  const Fit quavers = fit(length / 3);
  if (crotchet_triplets_allowed && quavers.worst <= reach && quavers.total < best - kTickEpsilon) {
    beat.division = Division::QuaverTriplets;
    best = quavers.total;
  }
  const Fit semiquavers = fit(length / 6);
  if (length / 6 >= plain_ticks_ - kTickEpsilon && semiquavers.worst <= reach &&
      semiquavers.total < best - kTickEpsilon)
    beat.division = Division::SemiquaverTriplets;
}

void ImportGrid::pair_crotchet_triplets() {
  // Two beats of quaver triplets whose notes change only at the thirds of both beats together
  // (two thirds into the first, one third into the second, nothing where they meet) are three
  // crotchets over two beats.
  auto only_at = [&](const Beat& beat, double third) {
    const double at = beat.start + (beat.end - beat.start) * third;
    return std::all_of(beat.points.begin(), beat.points.end(), [&](double p) {
      return std::abs(nearest_step(beat.start, beat.end, (beat.end - beat.start) / 3, p) - at) < kTickEpsilon;
    });
  };
  for (std::size_t i = 0; i + 1 < beats_.size(); ++i) {
    Beat& first = beats_[i];
    Beat& second = beats_[i + 1];
    if (first.division != Division::QuaverTriplets || second.division != Division::QuaverTriplets ||
        first.last_of_bar || second.played_at_start || !only_at(first, 2.0 / 3) || !only_at(second, 1.0 / 3))
      continue;
    first.division = Division::CrotchetTriplets;
    second.division = Division::CrotchetTriplets;
    second.second_of_pair = true;
    ++i;
  }
}

double ImportGrid::snap(double tick) const {
  const Beat* beat = beat_of(tick);
  if (beat == nullptr || tick - beat->start < kTickEpsilon) return beat == nullptr ? tick : beat->start;
  return nearest(*beat, tick);
}

double ImportGrid::next_division(double tick) const {
  const Beat* beat = beat_of(tick);
  if (beat == nullptr) return tick + plain_ticks_;
  const double length = beat->end - beat->start;
  double unit = plain_ticks_;
  switch (beat->division) {
    case Division::QuaverTriplets:
      unit = length / 3;
      break;
    case Division::SemiquaverTriplets:
      unit = length / 6;
      break;
    case Division::CrotchetTriplets: {
      const double inner = beat->start + length * (beat->second_of_pair ? 1.0 / 3 : 2.0 / 3);
      return tick < inner - kTickEpsilon ? inner : beat->end;
    }
    case Division::Plain:
      break;
  }
  const double below = beat->start + std::floor((tick - beat->start) / unit + kTickEpsilon) * unit;
  return std::min(below + unit, beat->end);
}

}  // namespace vellora
