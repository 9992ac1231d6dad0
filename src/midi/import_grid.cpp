#include "midi/import_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// How far `times` lie from the divisions of `unit` of a stretch from `start` to `end`.
Fit fit_of(const std::vector<double>& times, double start, double end, double unit) {
  Fit f;
  for (double t : times) {
    const double miss = std::abs(t - nearest_step(start, end, unit, t));
    f.total += miss;
    f.worst = std::max(f.worst, miss);
  }
  return f;
}

// The times of `times` inside a stretch, where it begins and ends left out.
std::vector<double> inside(const std::vector<double>& times, double start, double end) {
  std::vector<double> found;
  for (double t : times)
    if (t > start + kTickEpsilon && t < end - kTickEpsilon) found.push_back(t);
  return found;
}

}  // namespace

ImportGrid::ImportGrid(const Midi_Import_State& state, const std::vector<HeldNote>& notes, double plain_ticks,
                       int last_bar)
    : plain_ticks_(plain_ticks),
      finest_ticks_(state.Ticks_Per_Beat / kFinestNotesPerCrotchet),
      reach_(finest_ticks_ / 2 + kTickEpsilon),
      quaver_ticks_(state.Ticks_Per_Beat / 2.0) {
  for (int bar = 1; bar <= last_bar; ++bar) {
    const ImportMetre metre = metre_of_bar(state, bar);
    const double start = bar_start_tick(state, bar);
    const double end = start + metre.bar_ticks;
    if (metre.beat_ticks <= 0) continue;
    // Triplets divide a crotchet beat of simple time, and the quavers of x/8.
    const bool simple = metre.denominator == 2 || metre.denominator == 4;
    for (double t = start; t < end - kTickEpsilon; t += metre.beat_ticks) {
      Beat beat;
      beat.start = t;
      beat.end = std::min(t + metre.beat_ticks, end);
      beat.may_divide_in_three = simple && std::abs(beat.end - beat.start - metre.beat_ticks) < kTickEpsilon;
      beat.compound = metre.denominator == 8;
      beat.last_of_bar = beat.end >= end - kTickEpsilon;
      beats_.push_back(std::move(beat));
    }
  }
  for (const HeldNote& note : notes) {
    for (const auto& [tick, struck] : {std::pair{note.on, true}, std::pair{note.off, false}}) {
      const Beat* found = beat_of(tick);
      if (found == nullptr) continue;
      Beat& beat = beats_[static_cast<std::size_t>(found - beats_.data())];
      if (tick - beat.start < kTickEpsilon) {
        beat.played_at_start = true;
      } else {
        beat.points.push_back(tick);
        (struck ? beat.onsets : beat.ends).push_back(tick);
      }
    }
  }
  for (Beat& beat : beats_) choose_division(beat);
  pair_crotchet_triplets();
  // Quaver triplets shorter than the shortest note were only candidates for crotchet triplets.
  for (Beat& beat : beats_)
    if (beat.division == Division::QuaverTriplets &&
        (beat.end - beat.start) / 3 < plain_ticks_ - kTickEpsilon)
      beat.division = Division::Plain;
  for (Beat& beat : beats_) choose_compound_spans(beat);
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
        triplets_.insert(triplets_.end(), beat.spans.begin(), beat.spans.end());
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

const TripletSpan* ImportGrid::span_of(const Beat& beat, double tick) {
  for (const TripletSpan& span : beat.spans)
    if (tick >= span.start - kTickEpsilon && tick < span.end() - kTickEpsilon) return &span;
  return nullptr;
}

double ImportGrid::nearest(const Beat& beat, double tick) const {
  const double length = beat.end - beat.start;
  switch (beat.division) {
    case Division::QuaverTriplets:
      return nearest_step(beat.start, beat.end, length / 3, tick);
    case Division::SemiquaverTriplets:
      return nearest_step(beat.start, beat.end, length / 6, tick);
    case Division::CrotchetTriplets:
      // The thirds of the two beats together: where they meet is no division of theirs.
      return nearest_step(beat.pair_start, beat.pair_start + 2 * length, 2 * length / 3, tick);
    case Division::Plain:
      break;
  }
  if (const TripletSpan* span = span_of(beat, tick))
    return nearest_step(span->start, span->end(), span->unit, tick);
  return nearest_step(beat.start, beat.end, plain_ticks_, tick);
}

bool ImportGrid::fits_triplets(const Beat& beat, double start, double end, double unit,
                               bool ends_alone) const {
  std::vector<double> judged = inside(beat.onsets, start, end);
  if (judged.empty()) {
    if (!ends_alone) return false;
    judged = inside(beat.ends, start, end);
  } else {
    for (double t : inside(beat.ends, start, end))
      if (std::abs(t - nearest_step(start, end, unit, t)) <= reach_) judged.push_back(t);
  }
  if (judged.empty()) return false;
  const Fit triplets = fit_of(judged, start, end, unit);
  return triplets.worst <= reach_ &&
         triplets.total < fit_of(judged, start, end, finest_ticks_).total - kTickEpsilon;
}

bool ImportGrid::finer_by_all_times(const Beat& beat, double start, double end, double fine,
                                    double coarse) const {
  const std::vector<double> played = inside(beat.points, start, end);
  const Fit in_fine = fit_of(played, start, end, fine);
  return in_fine.worst <= reach_ && in_fine.total < fit_of(played, start, end, coarse).total - kTickEpsilon;
}

void ImportGrid::choose_division(Beat& beat) const {
  if (!beat.may_divide_in_three || beat.points.empty() || plain_ticks_ <= 0) return;
  const double length = beat.end - beat.start;
  // Quaver triplets shorter than the shortest note are still tried, for three crotchets over two
  // beats; alone they are written plainly.
  const bool quavers = 2 * length / 3 >= plain_ticks_ - kTickEpsilon &&
                       fits_triplets(beat, beat.start, beat.end, length / 3, true);
  if (quavers) beat.division = Division::QuaverTriplets;
  // A player lets a note go anywhere before the next: a crotchet held five sixths of its time is
  // no run of semiquaver triplets. Only notes struck inside the beat nearer a sixth than any plain
  // division make it semiquaver triplets.
  const bool struck_in_sixths = std::any_of(beat.onsets.begin(), beat.onsets.end(), [&](double on) {
    return std::abs(on - nearest_step(beat.start, beat.end, length / 6, on)) <
           std::abs(on - nearest_step(beat.start, beat.end, finest_ticks_, on)) - kTickEpsilon;
  });
  if (!struck_in_sixths || length / 6 < plain_ticks_ - kTickEpsilon) return;
  // The whole beat only where notes are struck on the divisions inside both of its halves: a half
  // without is written plainly beside a half in semiquaver triplets, its notes ending where they
  // were let go.
  const double half = length / 2;
  if (!fits_triplets(beat, beat.start, beat.start + half, length / 6, false) ||
      !fits_triplets(beat, beat.start + half, beat.end, length / 6, false) ||
      !fits_triplets(beat, beat.start, beat.end, length / 6, false)) {
    if (!quavers) choose_half_spans(beat);
    return;
  }
  // Where both fit, the finer only where notes are let go on its divisions between the coarser's:
  // triplet quavers let go half-way are semiquaver triplets, each a note and a rest.
  if (!quavers || finer_by_all_times(beat, beat.start, beat.end, length / 6, length / 3))
    beat.division = Division::SemiquaverTriplets;
}

void ImportGrid::choose_half_spans(Beat& beat) const {
  const double half = (beat.end - beat.start) / 2;
  for (const double start : {beat.start, beat.start + half})
    if (fits_triplets(beat, start, start + half, half / 3, false))
      beat.spans.push_back({start, half / 3, kSemiquaverTripletCode});
}

void ImportGrid::pair_crotchet_triplets() {
  // Two beats of quaver triplets whose notes change only at the thirds of both beats together
  // (two thirds into the first, one third into the second, nothing where they meet) are three
  // crotchets over two beats. A note let go off the thirds (a staccato note) tells nothing.
  auto only_at = [&](const Beat& beat, double third) {
    const double unit = (beat.end - beat.start) / 3;
    const double at = beat.start + 3 * unit * third;
    return std::all_of(beat.points.begin(), beat.points.end(), [&](double p) {
      const double division = nearest_step(beat.start, beat.end, unit, p);
      return std::abs(division - at) < kTickEpsilon || std::abs(p - division) > reach_;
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
    first.pair_start = first.start;
    second.pair_start = first.start;
    ++i;
  }
}

void ImportGrid::choose_compound_spans(Beat& beat) const {
  if (!beat.compound || beat.onsets.empty() || plain_ticks_ <= 0) return;
  const int quavers = static_cast<int>(std::floor((beat.end - beat.start) / quaver_ticks_ + kTickEpsilon));
  std::vector<bool> taken(static_cast<std::size_t>(std::max(quavers, 0)), false);
  // Three quavers over two, from the beat or its second quaver, unless where notes are let go
  // tells semiquaver triplets and rests.
  const double third_of_two = 2 * quaver_ticks_ / 3;
  const double third_of_one = quaver_ticks_ / 3;
  for (int k = 0; k + 1 < quavers && third_of_two >= plain_ticks_ - kTickEpsilon; ++k) {
    const double start = beat.start + k * quaver_ticks_;
    const double end = start + 2 * quaver_ticks_;
    if (!fits_triplets(beat, start, end, third_of_two, false) ||
        finer_by_all_times(beat, start, end, third_of_one, third_of_two))
      continue;
    beat.spans.push_back({start, third_of_two, kQuaverTripletCode});
    taken[static_cast<std::size_t>(k)] = taken[static_cast<std::size_t>(k + 1)] = true;
    break;
  }
  // Three semiquavers to a quaver, where a note is struck on their divisions.
  for (int k = 0; k < quavers && third_of_one >= plain_ticks_ - kTickEpsilon; ++k) {
    const double start = beat.start + k * quaver_ticks_;
    if (taken[static_cast<std::size_t>(k)] ||
        !fits_triplets(beat, start, start + quaver_ticks_, third_of_one, false))
      continue;
    beat.spans.push_back({start, third_of_one, kSemiquaverTripletCode});
  }
  std::sort(beat.spans.begin(), beat.spans.end(),
            [](const TripletSpan& a, const TripletSpan& b) { return a.start < b.start; });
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
  double origin = beat->start;
  double end = beat->end;
  double unit = plain_ticks_;
  switch (beat->division) {
    case Division::QuaverTriplets:
      unit = length / 3;
      break;
    case Division::SemiquaverTriplets:
      unit = length / 6;
      break;
    case Division::CrotchetTriplets:
      origin = beat->pair_start;
      end = origin + 2 * length;
      unit = 2 * length / 3;
      break;
    case Division::Plain:
      if (const TripletSpan* span = span_of(*beat, tick)) {
        origin = span->start;
        end = span->end();
        unit = span->unit;
      }
      break;
  }
  const double below = origin + std::floor((tick - origin) / unit + kTickEpsilon) * unit;
  return std::min(below + unit, end);
}

}  // namespace vellora
