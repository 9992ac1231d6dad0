#include "midi/import_bar_fill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/failure.h"
#include "midi/import_lengths.h"
#include "midi/midi_import_state.h"
#include "midi/tempo_map.h"
#include "score/score_file_room.h"

namespace vellora {

namespace {

// A pitch that sounds: where it began.
struct Sounding {
  bool on = false;
  int64_t tick = 0;
  ImportPosition at;
  bool struck_again = false;
};

// The notes of one track as the import ends them, bar by bar.
class TrackFill {
 public:
  explicit TrackFill(Midi_Import_State& state) : state_(state) {}

  void note_on(int key) {
    Sounding& s = keys_[static_cast<std::size_t>(key)];
    // A key that sounds already is ended by its next note-on, which begins the next note.
    const bool struck_again = s.on && state_.Track_Ticks > s.tick;
    if (s.on) note_end(key);
    s = Sounding{true, state_.Track_Ticks, Position_Of_Now(state_, static_cast<double>(state_.Track_Ticks)),
                 struck_again};
  }

  void note_off(int key) {
    Sounding& s = keys_[static_cast<std::size_t>(key)];
    if (s.struck_again && s.on &&
        late_note_off(static_cast<double>(state_.Track_Ticks - s.tick), state_.Ticks_Per_Beat)) {
      s.struck_again = false;
      return;
    }
    note_end(key);
  }

  void note_end(int key) {
    Sounding& s = keys_[static_cast<std::size_t>(key)];
    if (!s.on) return;
    s.on = false;
    // A piece in every bar the note covers, cut at each bar line: each is written unless shorter
    // than the tolerance, and what is left after a cut goes on while it is longer than that. A
    // piece is tied to the one in the bar before: the tie's start stands in that bar, its end in
    // this one.
    double left = static_cast<double>(state_.Track_Ticks - s.tick);
    double start = s.at.Start;
    const double tolerance = state_.Tick_Tolerance;
    int written_before = -1;
    for (int bar = s.at.Bar; bar >= 1 && bar <= state_.Tempo_Map.last_bar(); ++bar, start = 1) {
      const ImportMetre metre = metre_of_bar(state_, bar);
      const double room = std::max(0.0, metre.bar_ticks - (start - 1) * metre.beat_ticks);
      const bool cut = left > room + kTickEpsilon;
      if ((cut ? room : left) >= tolerance) {
        add_piece(bar);
        if (written_before == bar - 1) {
          add_piece(bar - 1);
          add_piece(bar);
        }
        written_before = bar;
      }
      if (!cut) return;
      left -= room;
      if (left <= tolerance) return;
    }
  }

  void end_of_track() {
    for (int key = 0; key < kMidiKeys; ++key) note_end(key);
  }

  // Pieces of notes in each absolute bar.
  const std::vector<int>& notes() const { return notes_; }

 private:
  void add_piece(int bar) {
    const auto at = static_cast<std::size_t>(bar);
    if (at >= notes_.size()) notes_.resize(at + 1, 0);
    ++notes_[at];
  }

  Midi_Import_State& state_;
  std::array<Sounding, kMidiKeys> keys_{};
  std::vector<int> notes_;
};

void time_signature(Midi_Import_State& state, const MidiTrack& track, const TrackEvent& event) {
  const std::span<const uint8_t> data = track.data(event);
  if (data.size() != 4 || !state.Tempo_Map.set_time_signature(data[0], data[1])) return;
  // The first signature that gives its 32nd notes sets how short a written piece may be.
  if (state.Tick_Tolerance == 0 && data[3] > 0)
    state.Tick_Tolerance = state.Ticks_Per_Beat / static_cast<double>(data[3]) / 2;
}

}  // namespace

int fullest_imported_bar(const MidiFile& file, int bars_per_page) {
  return imported_bar_fill(file, bars_per_page).fullest;
}

ImportedBarFill imported_bar_fill(const MidiFile& file, int bars_per_page) {
  if (bars_per_page < 1) fail(kFailureDivisionByZero, "no bars per page");
  Midi_Import_State state(file);
  std::vector<std::vector<int>> staves;
  for (int t = 0; t < state.Track_Count; ++t) {
    const MidiTrack& track = file.Tracks[static_cast<std::size_t>(t)];
    state.Cur_Track = t;
    state.Tempo_Map.start_track(t);
    TrackFill fill(state);
    for (const TrackEvent& event : track.Events) {
      state.Track_Ticks = event.Track_Ticks;
      try {
        state.Tempo_Map.count_bar(event.Track_Ticks);
      } catch (const Failure&) {
        // The import leaves the bar counted last, as here.
      }
      const bool note_track = t > 0;
      if (event.Kind == TrackEventKind::Meta) {
        if (event.Meta_Type == 0x58) {
          time_signature(state, track, event);
        } else if (event.Meta_Type == 0x2F) {
          fill.end_of_track();
          state.Tempo_Map.end_of_track();
        } else {
          state.Tempo_Map.apply(track, event);
        }
      } else if (note_track && event.Data1 < kMidiKeys &&
                 (event.Kind == TrackEventKind::NoteOn || event.Kind == TrackEventKind::NoteOff)) {
        if (event.ends_note())
          fill.note_off(event.Data1);
        else
          fill.note_on(event.Data1);
      }
    }
    if (t == 0) {
      try {
        state.Tempo_Map.finish_conductor_track(bars_per_page);
      } catch (const Failure&) {
      }
      settle_tick_tolerance(state);
    }
    if (t > 0) staves.push_back(fill.notes());
  }
  // Every stave ends the piece with the final bar line.
  find_piece_end(state);
  const std::size_t last_bar =
      state.Piece_Last_Tick > 0 ? static_cast<std::size_t>(std::max(1, piece_last_bar(state))) : 0;
  ImportedBarFill fill;
  for (std::vector<int>& notes : staves) {
    if (last_bar > 0) {
      if (notes.size() <= last_bar) notes.resize(last_bar + 1, 0);
      ++notes[last_bar];
    }
    for (std::size_t bar = 1; bar < notes.size(); ++bar) {
      // Bar 1 of every page opens with its clef, key and time.
      const int opening = (bar - 1) % static_cast<std::size_t>(bars_per_page) == 0 ? 3 : 0;
      fill.fullest = std::max(fill.fullest, notes[bar] + opening);
      fill.events += notes[bar] + opening;
    }
  }
  return fill;
}

MidiRefusal check_bar_fill(const MidiFile& file, int bars_per_page) {
  const int staves = file.Track_Count - 1;
  if (staves < 1 || bars_per_page < 1) return MidiRefusal::None;
  const int slots = std::max<int>(kNewScoreEventsPerBar, fullest_imported_bar(file, bars_per_page));
  // A bar counts its events in 16 bits.
  if (slots > INT16_MAX) return MidiRefusal::TooLarge;
  const int last_page = import_last_page(file, bars_per_page);
  if (score_file_cells(last_page, staves, bars_per_page, slots) > kMaxScoreFileCells)
    return MidiRefusal::TooLarge;
  return MidiRefusal::None;
}

}  // namespace vellora
