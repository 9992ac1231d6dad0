#include "midi/imported_notes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/failure_scope.h"
#include "midi/import_lengths.h"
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

// A note-off of `key` (or a note-on of velocity 0): ends the note, unless it is the late note-off
// of the note before it.
void end_unless_late(Midi_Import_State& state, int key) {
  if (key >= 0 && key < kMidiKeys) {
    NoteRow& row = state.Note_Table[static_cast<std::size_t>(key)];
    if (row.Struck_Again && row.On && late_note_off(row.Ticks, state.Ticks_Per_Beat)) {
      row.Struck_Again = false;
      return;
    }
  }
  End_Note(state, key);
}

}  // namespace

void start_track_notes(Midi_Import_State& state) {
  state.Note_Table = {};
  state.Sounding_Keys.clear();
  state.Held_Notes.clear();
  state.Accidental_Memory = {};
  state.Part_Accidental_Memory = {};
  state.Tied_Letters = {};
}

void Add_Delta_To_Notes(Midi_Import_State& state) {
  for (int16_t key : state.Sounding_Keys)
    state.Note_Table[static_cast<std::size_t>(key)].Ticks += state.Delta_Time;
}

void count_event_time(Midi_Import_State& state, const TrackEvent& event) {
  state.Delta_Time = event.Delta_Time;
  state.Track_Ticks = event.Track_Ticks;
  Add_Delta_To_Notes(state);
  // A bar beyond the last the table can number leaves the bar counted last.
  skip_failure([&] { state.Tempo_Map.count_bar(event.Track_Ticks); });
}

void Handle_Note_On(Midi_Import_State& state, int key, int velocity) {
  state.Event_Stave = state.Cur_Track;
  if (key < 0 || key >= kMidiKeys) return;
  NoteRow& row = state.Note_Table[static_cast<std::size_t>(key)];
  if (velocity == 0) {
    end_unless_late(state, key);
    return;
  }
  // A key struck again while it sounds (a doubled note-on, a drum hit, a repeated note) ends the
  // note there and begins the next: sequencers and drum tracks write such notes without note-offs
  // between them.
  const bool struck_again = row.On && row.Ticks > 0;
  if (row.On) End_Note(state, key);
  if (state.Event_Stave > 0 && state.Event_Stave < state.Track_Count) {
    const ImportPosition now = Position_Of_Now(state, static_cast<double>(state.Track_Ticks));
    row = NoteRow{.Start = now.Start, .On = true, .Ticks = 0, .Bar = now.Bar, .Struck_Again = struck_again};
    note_row_changed(state, key);
  }
}

void Handle_Note_Off(Midi_Import_State& state, int key) {
  state.Event_Stave = std::min(state.Cur_Track, state.Track_Count - 1);
  end_unless_late(state, key);
}

void handle_note_message(Midi_Import_State& state, const TrackEvent& event) {
  if (event.Kind == TrackEventKind::NoteOn)
    Handle_Note_On(state, event.Data1, event.Data2);
  else if (event.Kind == TrackEventKind::NoteOff)
    Handle_Note_Off(state, event.Data1);
}

void End_Note(Midi_Import_State& state, int key) {
  if (key < 0 || key >= kMidiKeys) return;
  NoteRow& row = state.Note_Table[static_cast<std::size_t>(key)];
  if (!row.On) return;
  const RowWatch watch(state, key);
  const double on = tick_of(state, {row.Bar, row.Start});
  state.Held_Notes.push_back({.key = key, .on = on, .off = on + row.Ticks});
  row = NoteRow{};
}

void end_of_track_notes(Midi_Import_State& state) {
  // A note still sounding ends with its track.
  const std::vector<int16_t> sounding = state.Sounding_Keys;
  for (int16_t key : sounding) End_Note(state, key);
  state.Accidental_Memory = {};
  state.Part_Accidental_Memory = {};
  state.Tied_Letters = {};
}

}  // namespace vellora
