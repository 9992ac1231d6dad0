/*
 * Converts between file ticks and bar-and-beat positions for a MIDI import, and finds where the
 * piece ends. Conversions rest on the tempo map's bar table: a bar's record gives its metre, the
 * StartTick of the record before gives its beginning, and beyond the table the last metre repeats.
 * The end is found in two steps: find_piece_end scans the file's tracks into the state, then
 * piece_last_bar turns those ticks into a bar, which needs the bar table and the tick tolerance
 * already settled.
 */
#include "midi/import_lengths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "midi/midi_import_state.h"
#include "score/bar_geometry.h"

namespace vellora {

namespace {

// What rounding may leave of a whole number of beats.
constexpr double kEpsilon = 1e-9;

}  // namespace

// The low byte holds the numerator, the rest the denominator: 2054 is 8 * 256 + 6, so 6/8. At 480
// ticks to the crotchet a quaver is 240 ticks, the bar 1440 and the beat of three quavers 720.
ImportMetre metre_of_word(int32_t word, int32_t ticks_per_beat) {
  ImportMetre metre;
  const int numerator = word & 255;
  const int denominator = (word - numerator) / 256;
  if (numerator > 0 && denominator > 0) {
    metre.numerator = static_cast<int16_t>(numerator);
    metre.denominator = static_cast<int16_t>(denominator);
  }
  const double unit = ticks_per_beat * 4.0 / metre.denominator;
  metre.bar_ticks = unit * metre.numerator;
  metre.beat_ticks = unit * notes_per_beat(metre.denominator);
  return metre;
}

ImportMetre metre_of_bar(const Midi_Import_State& state, int bar) {
  const auto& bars = state.Tempo_Map.bars();
  const int record = std::clamp(bar, 1, state.Tempo_Map.last_bar());
  return metre_of_word(bars[static_cast<std::size_t>(record)].TimeSig, state.Ticks_Per_Beat);
}

// A record's StartTick is where its own bar ends, so bar n begins at record n - 1. With four
// records, bar 5 still reads record 4, and bar 7 begins two bar lengths after it.
double bar_start_tick(const Midi_Import_State& state, int bar) {
  const auto& bars = state.Tempo_Map.bars();
  const int last = state.Tempo_Map.last_bar();
  if (bar <= 1) return 0;
  if (bar - 1 <= last) return bars[static_cast<std::size_t>(bar - 1)].StartTick;
  return bars[static_cast<std::size_t>(last)].StartTick +
         (bar - 1 - last) * metre_of_bar(state, last).bar_ticks;
}

ImportPosition Position_Of_Now(const Midi_Import_State& state, double tick) {
  const auto& bars = state.Tempo_Map.bars();
  const int last = state.Tempo_Map.last_bar();
  const int found = state.Tempo_Map.bar_ending_after(tick);
  ImportPosition position;
  if (found <= last) {
    position.Bar = found;
  } else {
    const double length = metre_of_bar(state, last).bar_ticks;
    // kEpsilon keeps a quotient that rounding left just under a whole number from falling a bar
    // short. With four 4/4 bars of 1920 ticks ending at 7680, tick 10080 gives 1.25, so one whole
    // bar beyond, and lies in bar 6 at beat 2.
    const double beyond =
        std::floor((tick - bars[static_cast<std::size_t>(last)].StartTick) / length + kEpsilon);
    // The cap keeps the conversion to int in range for enormous tick times.
    position.Bar = last + static_cast<int>(std::min(beyond, 1e9)) + 1;
  }
  const ImportMetre metre = metre_of_bar(state, position.Bar);
  position.Start = (tick - bar_start_tick(state, position.Bar)) / metre.beat_ticks + 1;
  return position;
}

double piece_last_bar_tick(const Midi_Import_State& state) {
  // An event past a bar line by less than the tolerance ends the bar before, as a note that
  // crosses it by so little does.
  return std::max(0.0, static_cast<double>(state.Piece_Last_Tick) - state.Tick_Tolerance - kTickEpsilon);
}

// At 480 ticks to the crotchet this gives 480 / 8 / 2 = 30 ticks, a sixty-fourth. A tolerance
// already set stays.
void settle_tick_tolerance(Midi_Import_State& state) {
  constexpr double kStandardThirtySecondsPerCrotchet = 8;
  if (state.Tick_Tolerance == 0)
    state.Tick_Tolerance = state.Ticks_Per_Beat / kStandardThirtySecondsPerCrotchet / 2;
}

void find_piece_end(Midi_Import_State& state) {
  PieceEnd end;
  int64_t last_event = 0;
  const auto& tracks = state.File.Tracks;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const std::vector<TrackEvent>& events = tracks[t].Events;
    if (events.empty()) continue;
    const int64_t track_end = events.back().Track_Ticks;
    last_event = std::max(last_event, track_end);
    if (t == 0) {
      end.conductor_last = track_end;
      continue;
    }
    // The tick each key was struck at (-1 while it is silent), and whether it was struck again
    // while it sounded.
    std::array<int64_t, kMidiKeys> struck;
    // Keys are told apart by number alone, whatever the channel, so a track sounds each key once
    // at a time.
    struck.fill(-1);
    std::array<bool, kMidiKeys> struck_again{};
    for (const TrackEvent& e : events) {
      const bool on = e.Kind == TrackEventKind::NoteOn && e.Data2 > 0;
      if ((!on && !e.ends_note()) || e.Data1 >= kMidiKeys) continue;
      int64_t& at = struck[e.Data1];
      bool& again = struck_again[e.Data1];
      if (at >= 0) {
        // After a key is struck again while sounding, a note-off that late_note_off accepts is
        // taken as the earlier note's and skipped. Clearing the flag lets this happen once per
        // restrike; the next note-off ends the note.
        if (!on && again && late_note_off(static_cast<double>(e.Track_Ticks - at), state.Ticks_Per_Beat)) {
          again = false;
          continue;
        }
        end.last_sounding = std::max(end.last_sounding, e.Track_Ticks);
      }
      if (on) {
        // Two note-ons of a key at the same tick do not count as striking it again.
        again = at >= 0 && e.Track_Ticks > at;
        at = e.Track_Ticks;
        end.last_onset = std::max(end.last_onset, e.Track_Ticks);
      } else {
        at = -1;
      }
    }
    // A key never let go sounds to the end of its track.
    if (std::any_of(struck.begin(), struck.end(), [](int64_t at) { return at >= 0; }))
      end.last_sounding = std::max(end.last_sounding, track_end);
  }
  state.Piece_Last_Tick = last_event;
  state.Piece_End = end;
}

namespace {

// The bar that holds `tick`; one at the very start of a bar, or past it by less than the tick
// tolerance, is in the bar before.
int last_bar_begun_by(const Midi_Import_State& state, int64_t tick) {
  const double last = static_cast<double>(tick) - state.Tick_Tolerance;
  if (last <= 0) return 1;
  const ImportPosition at = Position_Of_Now(state, last);
  // With a tolerance of 30 and bars of 1920 ticks, tick 1950 becomes 1920, the start of bar 2, and
  // so counts as bar 1; tick 1951 stays in bar 2.
  return at.Bar > 1 && position_fraction(at.Start) == 0 && beat_of(at.Start) == 1 ? at.Bar - 1 : at.Bar;
}

}  // namespace

int piece_last_bar(const Midi_Import_State& state) {
  const PieceEnd& end = state.Piece_End;
  int bar = std::max(
      {1, last_bar_begun_by(state, end.conductor_last), last_bar_begun_by(state, end.last_sounding)});
  // A note struck within half a sixty-fourth of a bar line is written on it.
  if (end.last_onset >= 0)
    bar = std::max(
        bar, Position_Of_Now(state, static_cast<double>(end.last_onset) + state.Tick_Tolerance / 2).Bar);
  // Nothing is written beyond the bars the import could number.
  return std::min(bar, state.Tempo_Map.last_bar());
}

double piece_end_tick(const Midi_Import_State& state) {
  return bar_start_tick(state, piece_last_bar(state) + 1);
}

double tick_of(const Midi_Import_State& state, const ImportPosition& position) {
  return bar_start_tick(state, position.Bar) +
         (position.Start - 1) * metre_of_bar(state, position.Bar).beat_ticks;
}

// Clears remainders on both sides of a whole beat, as beat_of rounds up from just below one:
// 2.9999999999 is beat 3 with no fraction. The two must use the same margin, or beat and fraction
// would disagree.
double position_fraction(double position) {
  const double fraction = position - std::floor(position);
  return fraction < kEpsilon || fraction > 1 - kEpsilon ? 0 : fraction;
}

int16_t beat_of(double position) { return static_cast<int16_t>(std::floor(position + kEpsilon)); }

int32_t tick_in_beat(double position, const ImportMetre& metre) {
  // Whole ticks are taken first, then 64ths: position 2.5 with a beat of 480 is 240 ticks, at 7.5
  // to a 64th, so 32.
  const double ticks = std::floor(position_fraction(position) * metre.beat_ticks + kEpsilon);
  return static_cast<int32_t>(std::floor(ticks / (metre.beat_ticks / 64) + kEpsilon));
}

}  // namespace vellora
