#include "rhythm/tuplet_marking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "rhythm/tuplet_group.h"
#include "score/bar_geometry.h"
#include "score/undo_snapshot.h"

namespace vellora {
namespace {

constexpr int kFewestPositions = 3;
constexpr int kMostPositions = 8;
constexpr double kBeatTicks = 64;

// How far from a tuplet's end the part may go on after it (64ths of a beat): it goes on at the end.
constexpr double kSpanEndTolerance = 0.5;
// The same where a tuplet ends on a third of a compound beat: the import writes a time at the 64th
// of the beat below it.
constexpr double kThirdOfBeatEndTolerance = 1;

// The classes of the MIDI import that triplets fall into, each over its own span from the start of
// a beat (or half beat, or quaver of a compound beat): quaver triplets between its semiquaver and
// quaver classes (code 7, which a group of 3 to 8 notes in a beat shares), crotchet triplets with its
// dotted quavers (code 9) and semiquaver triplets with its dotted demisemiquavers (code 5); in a
// compound beat semiquaver triplets over a quaver (code 5) and quaver triplets over two (code 7).
// Those classes hold real dotted notes too, so a group of them is a triplet only with three notes where
// a triplet's fall.
struct TupletClass {
  float code;
  double span;                  // 64ths of a beat
  float span_code;              // the mark's Duration
  std::optional<float> member;  // the members' note value (by their number when none)
  bool triplet_only;            // exactly three positions at thirds of the span
  double end_tolerance = kSpanEndTolerance;
};
constexpr TupletClass kBetweenValues{7, kBeatTicks, DurationCode::Crot, std::nullopt, false};
constexpr TupletClass kCrotchetTriplets{9, 2 * kBeatTicks, DurationCode::Minim, DurationCode::Crot, true};
constexpr TupletClass kSemiquaverTriplets{5, kBeatTicks / 2, DurationCode::Quav, DurationCode::SQuav, true};
constexpr double kCompoundQuaver = kBeatTicks / 3;
constexpr TupletClass kCompoundSemiquaverTriplets{
    5, kCompoundQuaver, DurationCode::Quav, DurationCode::SQuav, true, kThirdOfBeatEndTolerance};
constexpr TupletClass kCompoundQuaverTriplets{
    7, 2 * kCompoundQuaver, DurationCode::Crot, DurationCode::Quav, true, kThirdOfBeatEndTolerance};

// How far the members of a tuplet may lie from their even places (64ths of a beat).
constexpr double kSpreadTolerance = 4;

// The bar in hand by its own time signature: its whole beats, whether they are compound (a
// dotted crotchet, or its like, to the beat), and whether they are of quavers (x/8), with the
// length of the bar in beats.
struct BarBeats {
  int beats = 0;
  bool compound = false;
  bool quavers = false;
  double length = 0;
};

BarBeats beats_of_bar(const RhythmContext& ctx) {
  LayoutRegisters time;
  load_bar_time_signature(time, ctx.score, ctx.reg.Current_Page, ctx.reg.Current_Bar);
  const double length = Notation_Beats_Per_Bar(time);
  return {int_floor_i32(length), time.Time_Sig_Den >= 8, time.Time_Sig_Den == 8, length};
}

// Whether the offsets of a group's members (64ths of a beat from the span's start) stand evenly
// spread over the span, where the tuplet puts them: notes of a beat that only share a length class
// (three dotted semiquavers and a longer note in a compound beat) are no tuplet.
bool evenly_spread(std::vector<double> offsets, double span) {
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  const auto n = static_cast<double>(offsets.size());
  for (std::size_t k = 0; k < offsets.size(); ++k)
    if (std::abs(offsets[k] - static_cast<double>(k) * span / n) > kSpreadTolerance) return false;
  return true;
}

// Whether the part goes on where the span of a group ends, if it goes on after the group at all:
// `others` are the offsets of the part's events that are no members.
bool goes_on_at_span_end(const std::vector<double>& others, double last_member, double span,
                         double tolerance) {
  double next = std::numeric_limits<double>::infinity();
  for (double offset : others)
    if (offset > last_member) next = std::min(next, offset);
  return next == std::numeric_limits<double>::infinity() || std::abs(next - span) <= tolerance;
}

// Marks the span of `kind` from tick `start` of beat `beat` in part `part` of the bar in
// hand; `count` is the bar's event count before the pass added to it. A tuplet takes the time of
// its span, so the part must go on where the span ends: three dotted demisemiquavers stand near
// the thirds of a semiquaver triplet, but what follows them begins a sixty-fourth later.
void mark_span(const RhythmContext& ctx, int16_t part, int count, int beat, const TupletClass& kind,
               double start, bool compound, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  TupletGroup group;
  group.part = part;
  std::vector<double> offsets;
  std::vector<double> others;
  double last_offset = -1;
  // A span from a third of a compound beat holds the time written at the 64th below it, and one
  // ending at a third leaves the time written there to the span after it: the first note of a
  // triplet on the next quaver is none of its members.
  const double lowest = std::floor(start) - start;
  const double end = std::floor(start + kind.span) - start;
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    if (!can_join_tuplet(e) || e.part() != part) continue;
    const double offset = (e.Beat - beat) * kBeatTicks + e.Ticks - start;
    if (offset < lowest) continue;
    if (offset >= end || e.Duration != kind.code) {
      others.push_back(offset);
      continue;
    }
    if (group.positions == kMostPositions) return;
    group.add_member(static_cast<int16_t>(slot), e);
    if (offset != last_offset) {
      ++group.positions;
      offsets.push_back(offset);
    }
    last_offset = offset;
    group.count_event(e);
  }
  if (group.positions < kFewestPositions) return;
  if (kind.triplet_only && group.positions != 3) return;
  if (!evenly_spread(offsets, kind.span) ||
      !goes_on_at_span_end(others, *std::max_element(offsets.begin(), offsets.end()), kind.span,
                           kind.end_tolerance))
    return;
  // Four in a compound beat stand in the time of its three quavers.
  std::optional<float> member = kind.member;
  if (!member && compound && group.positions == 4) member = DurationCode::Quav;
  append_tuplet_mark(ctx, group, kind.span_code);
  retime_tuplet_members(ctx, group, kind.span, ctx.tool.Tuplet_Shift, scope, member);
}

// In a beat of x/8, whole or not, the triplets over its quavers: quaver triplets over two from the
// beat or its second quaver, then semiquaver triplets over each quaver, each within the bar.
void mark_quaver_spans(const RhythmContext& ctx, int16_t part, int count, const BarBeats& bar, int beat,
                       FailureScope& scope) {
  const double bar_end = bar.length * kBeatTicks + kSpanEndTolerance;
  const double beat_start = (beat - 1) * kBeatTicks;
  for (const TupletClass* kind : {&kCompoundQuaverTriplets, &kCompoundSemiquaverTriplets})
    for (int quaver = 0; quaver < 3; ++quaver) {
      const double start = quaver * kCompoundQuaver;
      if (beat_start + start + kind->span > bar_end || start + kind->span > kBeatTicks + kSpanEndTolerance)
        continue;
      scope.step([&] { mark_span(ctx, part, count, beat, *kind, start, true, scope); });
    }
}

// Every group of one part of the bar in hand: quaver triplets and their like in every beat; in
// simple time also crotchet triplets from any beat but the last and semiquaver triplets in both
// halves of a beat; in x/8 the triplets over its quavers (a compound beat divides in three already).
void mark_part(const RhythmContext& ctx, int16_t part, int count, const BarBeats& bar, FailureScope& scope) {
  if (bar.quavers) {
    // Every beat the bar begins, the last perhaps not whole.
    const int begun = static_cast<int>(std::ceil(bar.length - kSpanEndTolerance / kBeatTicks));
    for (int beat = 1; beat <= begun; ++beat) mark_quaver_spans(ctx, part, count, bar, beat, scope);
  }
  for (int beat = 1; beat <= bar.beats; ++beat) {
    scope.step([&] { mark_span(ctx, part, count, beat, kBetweenValues, 0, bar.compound, scope); });
    if (bar.compound) continue;
    if (beat < bar.beats)
      scope.step([&] { mark_span(ctx, part, count, beat, kCrotchetTriplets, 0, false, scope); });
    for (double half : {0.0, kBeatTicks / 2})
      scope.step([&] { mark_span(ctx, part, count, beat, kSemiquaverTriplets, half, false, scope); });
  }
}

// Whether an event could be a member of a group: one that can join a tuplet, of a length class
// that one of the spans gathers.
bool is_tuplet_length(const ScoreEvent& e) {
  if (!can_join_tuplet(e)) return false;
  for (const TupletClass* kind : {&kBetweenValues, &kCrotchetTriplets, &kSemiquaverTriplets,
                                  &kCompoundSemiquaverTriplets, &kCompoundQuaverTriplets})
    if (e.Duration == kind->code) return true;
  return false;
}

// Of the parts 0 to 2 of the bar in hand, those with an event that could be a member of a group.
// Marking one part's groups changes no event of another, so a part without one has none to the end.
std::array<bool, 3> parts_with_tuplet_lengths(const RhythmContext& ctx, int count) {
  const Registers& reg = ctx.reg;
  std::array<bool, 3> parts{};
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot);
    const auto part = static_cast<std::size_t>(e.part());
    if (part < parts.size() && is_tuplet_length(e)) parts[part] = true;
  }
  return parts;
}

}  // namespace

void Notation_Mark_Tuplets(const RhythmContext& ctx) {
  Registers& reg = ctx.reg;
  const ScoreTables& score = ctx.score;
  FailureScope scope("Notation_Tuplet");
  scope.step([&] { Notation_Save_Undo(ctx.score, ctx.reg); });
  const int16_t page = reg.Current_Page;
  const int16_t stave = reg.Current_Stave;
  const int16_t bar = reg.Current_Bar;

  const int bars = score.Bars_Per_Page();
  for (int p = 0; p <= score.Last_Page; ++p) {
    for (int st = 0; st < score.Staves_Per_System; ++st) {
      for (int b = 1; b <= bars; ++b) {
        reg.Current_Page = static_cast<int16_t>(p);
        reg.Current_Stave = static_cast<int16_t>(st);
        reg.Current_Bar = static_cast<int16_t>(b);
        int count = 0;
        BarBeats beats;
        if (!scope.step([&] {
              count = score.count(p, st, b);
              beats = beats_of_bar(ctx);
            }))
          continue;
        // A bar without a member of any group is passed over in one look; so is a part without one.
        std::array<bool, 3> parts{};
        if (!scope.step([&] { parts = parts_with_tuplet_lengths(ctx, count); })) continue;
        // A single line has no part: the import gives one only to notes sharing a moment.
        for (int16_t group_part = 0; group_part <= 2; ++group_part)
          if (parts[static_cast<std::size_t>(group_part)]) mark_part(ctx, group_part, count, beats, scope);
      }
    }
  }

  ui::report_failures(ctx.dialogs, scope);
  reg.Current_Page = page;
  reg.Current_Stave = stave;
  reg.Current_Bar = bar;
}

}  // namespace vellora
