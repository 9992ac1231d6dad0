#include "support/midi_note_import.h"

#include <algorithm>
#include <tuple>

#include "midi/imported_notes.h"
#include "midi/midi_file.h"
#include "score/pitch_tables.h"
#include "support/test_app.h"

namespace vellora::test {

void load_note_names(Application& app) {
  read_note_name_file(app.pitch, std::filesystem::path(VELLORA_SOURCE_DATA_DIR) / kNoteNameFile);
}

std::unique_ptr<Midi_Import_State> import_notes(Application& app, const SmfFile& smf) {
  const MidiFileRead read = read_midi_file(smf.bytes());
  if (read.refusal != MidiRefusal::None) return nullptr;
  const MidiFile& file = read.file;
  const int staves = file.Track_Count - 1;
  int bars_per_page = staves * 2;
  if (bars_per_page <= 10) bars_per_page = 10 / staves * staves * 2;
  make_empty_score(app, staves, bars_per_page);

  auto state = std::make_unique<Midi_Import_State>(file.Ticks_Per_Beat, file.Track_Count);
  for (int t = 0; t < file.Track_Count; ++t) {
    const MidiTrack& track = file.Tracks[static_cast<std::size_t>(t)];
    state->Tempo_Map.start_track(t);
    start_track_notes(*state, t);
    for (const TrackEvent& event : track.Events) {
      count_event_time(app, *state, event);
      if (event.Kind == TrackEventKind::NoteOn || event.Kind == TrackEventKind::NoteOff)
        handle_note_message(app, *state, event);
      if (event.Kind != TrackEventKind::Meta) continue;
      state->Tempo_Map.apply(track, event);
      const auto data = track.data(event);
      if (event.Meta_Type == 0x58 && data.size() == 4) state->note_time_signature(data[3]);
      if (event.Meta_Type == 0x2F) end_of_track_notes(*state);
    }
    if (t == 0) {
      const int pages = state->Tempo_Map.finish_conductor_track(app.score.Bars_Per_Page());
      while (app.score.Last_Page < pages) app.Form1.Make_New_Page();
    }
  }
  return state;
}

std::vector<std::string> imported_events(const Application& app, int stave) {
  const ScoreTables& s = app.score;
  std::vector<std::tuple<int, int, int, int, std::string>> found;
  for (int page = 0; page <= s.Last_Page; ++page) {
    for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) {
      for (int slot = 1; slot <= s.count(page, stave, bar); ++slot) {
        const ScoreEvent& e = s.event(page, stave, bar, slot);
        if (e.kind_code() != EventKind::AddedNote && e.kind_code() != EventKind::ChordNote) continue;
        const int absolute = s.absolute_bar(page, bar);
        std::string line = "bar " + std::to_string(absolute) + " beat " + std::to_string(e.Beat) + "." +
                           std::to_string(e.Ticks);
        line += e.Value == RestValue ? " rest" : " note " + std::to_string(e.Value);
        const int code10 = static_cast<int>(e.Duration * 100);
        line += " code " + std::to_string(code10 / 100);
        if (code10 % 100 != 0) line += "." + std::to_string(code10 % 100);
        if (e.Accidental != 0) line += " acc " + std::to_string(e.Accidental);
        if (e.part() != 0) line += " part " + std::to_string(e.part());
        if (e.kind_code() == EventKind::ChordNote) line += " chord";
        found.emplace_back(absolute, e.Beat, e.Ticks, slot, line);
      }
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> lines;
  for (const auto& f : found) lines.push_back(std::get<4>(f));
  return lines;
}

}  // namespace vellora::test
