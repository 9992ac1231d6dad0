#include "midi/imported_notes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/failure_scope.h"
#include "midi/import_lengths.h"
#include "midi/import_placement.h"
#include "midi/import_rests.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"
#include "midi/track_events.h"

namespace vellora {

namespace {

// Keeps Sounding_Keys in step with whether the row of `key` is On.
void note_row_changed(Midi_Import_State& state, int key) {
  const bool on = state.Note_Table[static_cast<std::size_t>(key)].On;
  auto& keys = state.Sounding_Keys;
  const auto listed = std::find(keys.begin(), keys.end(), static_cast<int16_t>(key));
  if (on && listed == keys.end()) keys.push_back(static_cast<int16_t>(key));
  if (!on && listed != keys.end()) {
    *listed = keys.back();
    keys.pop_back();
  }
}

// Whatever way End_Note leaves, the row's change is recorded.
class RowWatch {
 public:
  RowWatch(Midi_Import_State& state, int key) : state_(state), key_(key) {}
  ~RowWatch() { note_row_changed(state_, key_); }
  RowWatch(const RowWatch&) = delete;
  RowWatch& operator=(const RowWatch&) = delete;

 private:
  Midi_Import_State& state_;
  int key_;
};

}  // namespace

void start_track_notes(Midi_Import_State& state) {
  state.Note_Table = {};
  state.Sounding_Keys.clear();
  state.Rest_Cursor = {};
  state.Accidental_Memory = {};
}

void Add_Delta_To_Notes(Midi_Import_State& state) {
  for (int16_t key : state.Sounding_Keys)
    state.Note_Table[static_cast<std::size_t>(key)].Ticks += state.Delta_Time;
  if (state.Sounding_Keys.empty()) state.Rest_Cursor.Ticks += state.Delta_Time;
}

void count_event_time(const MidiImportContext& ctx, Midi_Import_State& state, const TrackEvent& event) {
  state.Delta_Time = event.Delta_Time;
  state.Track_Ticks = event.Track_Ticks;
  Add_Delta_To_Notes(state);
  BarCount count;
  // A bar beyond the last the table can number leaves the bar counted last.
  skip_failure([&] { count = state.Tempo_Map.count_bar(event.Track_Ticks); });
  if (count.empty_accidentals) state.Accidental_Memory = {};
  if (count.complete_bar) Flush_Rest(ctx, state, static_cast<double>(event.Track_Ticks));
}

void Handle_Note_On(const MidiImportContext& ctx, Midi_Import_State& state, int key, int velocity) {
  state.Event_Stave = state.Cur_Track;
  if (key < 0 || key >= kMidiKeys) return;
  NoteRow& row = state.Note_Table[static_cast<std::size_t>(key)];
  if (velocity == 0 || row.On) {
    End_Note(ctx, state, key);
    return;
  }
  Flush_Rest(ctx, state, static_cast<double>(state.Track_Ticks));
  state.Rest_Cursor.Ticks = 0;
  if (state.Event_Stave > 0 && state.Event_Stave < state.Track_Count) {
    const ImportPosition now = Position_Of_Now(state, static_cast<double>(state.Track_Ticks));
    row = NoteRow{.Start = now.Start, .On = true, .Ticks = 0, .Bar = now.Bar};
    note_row_changed(state, key);
  }
}

void Handle_Note_Off(const MidiImportContext& ctx, Midi_Import_State& state, int key) {
  state.Event_Stave = std::min(state.Cur_Track, state.Track_Count - 1);
  End_Note(ctx, state, key);
}

void handle_note_message(const MidiImportContext& ctx, Midi_Import_State& state, const TrackEvent& event) {
  if (event.Kind == TrackEventKind::NoteOn)
    Handle_Note_On(ctx, state, event.Data1, event.Data2);
  else if (event.Kind == TrackEventKind::NoteOff)
    Handle_Note_Off(ctx, state, event.Data1);
}

void End_Note(const MidiImportContext& ctx, Midi_Import_State& state, int key) {
  if (key < 0 || key >= kMidiKeys) return;
  NoteRow& row = state.Note_Table[static_cast<std::size_t>(key)];
  if (!row.On) return;
  const RowWatch watch(state, key);
  const double tolerance = state.Tick_Tolerance;
  double piece = row.Ticks;
  bool class_remainder = false;
  std::optional<double> written_end;  // where the last written piece ends on the class grid
  int32_t piece_before = 0;           // the piece written last, which the next is tied to
  for (;;) {
    // The track's events never lie beyond the bar table, so neither does a note; a note that would
    // (its bar could not be counted) is written no further.
    if (row.Bar > state.Tempo_Map.last_bar()) {
      row = NoteRow{};
      break;
    }
    const ImportMetre metre = metre_of_bar(state, row.Bar);
    // Up to the bar line; a remainder of a length class lies inside the bar it began in.
    const double room = std::max(0.0, metre.bar_ticks - (row.Start - 1) * metre.beat_ticks);
    const bool split = !class_remainder && piece > room + kTickEpsilon;
    if (split) {
      piece = room;
      row.Ticks -= room;
    } else {
      row.Ticks = 0;
      row.On = false;
    }
    class_remainder = false;
    const LengthClass length = Classify_Length(state, ctx.settings.Shortest_Note, piece);
    state.Pitch_Sum += key;
    state.Note_Count += 1;
    if (length.Note_Code > 0) {
      // One held note: every piece is tied to the one before.
      const int32_t piece_id = Place_Imported_Note(ctx, state, key, row, length.Note_Code);
      if (piece_before != 0 && piece_id != 0) state.Tied_Pieces.emplace_back(piece_before, piece_id);
      piece_before = piece_id;
      const double piece_start = tick_of(state, {row.Bar, row.Start});
      written_end = piece_start + length.Code_Ticks;
      if (!split && piece > length.Code_Ticks + tolerance) {
        // Longer than its class: the rest follows as a note of its own.
        const ImportPosition next = Position_Of_Now(state, *written_end);
        row = NoteRow{.Start = next.Start, .On = true, .Ticks = piece - length.Code_Ticks, .Bar = next.Bar};
        piece = row.Ticks;
        class_remainder = true;
        continue;
      }
    } else if (!split) {
      return;  // too short to write: the rest cursor stays
    }
    if (split && row.Ticks > tolerance) {
      // The note goes on in the next bar.
      row.Start = 1;
      row.Bar += 1;
      state.Accidental_Memory[static_cast<std::size_t>(key)] = 0;
      piece = row.Ticks;
      continue;
    }
    row.On = false;
    row.Ticks = 0;
    break;
  }
  if (!written_end) return;
  const ImportPosition end = Position_Of_Now(state, *written_end);
  state.Rest_Cursor.Start = end.Start;
  state.Rest_Cursor.Bar = end.Bar;
}

void end_of_track_notes(const MidiImportContext& ctx, Midi_Import_State& state) {
  // A note still sounding ends with its track.
  const std::vector<int16_t> sounding = state.Sounding_Keys;
  for (int16_t key : sounding) End_Note(ctx, state, key);
  // The silence after the last note fills the piece's last bar.
  if (state.Cur_Track > 0 && state.Piece_Last_Tick > 0) Flush_Rest(ctx, state, piece_end_tick(state));
  state.Rest_Cursor = {};
  state.Accidental_Memory = {};
}

}  // namespace vellora
