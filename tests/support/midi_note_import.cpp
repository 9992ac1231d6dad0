/*
 * Gets notes into the program and the result back out as text. write_notes() turns notes at
 * absolute ticks into the track's delta times, and the finished file goes in either through the
 * batch driver, from a temporary file, or straight from memory through import_notes().
 * imported_events() then walks the score tables page by page and gives one stave's notes and rests
 * in a fixed order, so that tests can compare plain strings.
 */
#include "support/midi_note_import.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "config/build_folders.h"
#include "midi/midi_import.h"
#include "score/pitch_tables.h"

namespace vellora::test {

void write_notes(SmfTrack& track, const std::vector<TrackNote>& notes, uint32_t end) {
  struct Message {
    uint32_t at;
    bool on;
    int key;
  };
  std::vector<Message> messages;
  for (const TrackNote& n : notes) {
    messages.push_back({n.on, true, n.key});
    if (n.off) messages.push_back({*n.off, false, n.key});
  }
  // Note-offs go first at a shared tick so that a repeated key ends its old note before the new
  // one starts. Messages alike in tick and kind keep the order of `notes`.
  std::stable_sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) {
    return a.at != b.at ? a.at < b.at : (!a.on && b.on);
  });
  // Each message is written as the ticks since the one before: a note from 0 to 96 and another
  // from 96 give 0, 96, 0. `end` must not lie before the last message, as the unsigned difference
  // would wrap.
  uint32_t now = 0;
  for (const Message& m : messages) {
    if (m.on)
      track.note_on(m.at - now, 0, m.key, 64);
    else
      track.note_off(m.at - now, 0, m.key);
    now = m.at;
  }
  track.end(end - now);
}

bool run_on_midi_bytes(batch::BatchSession& session, const std::vector<uint8_t>& bytes,
                       const std::string& name, const std::vector<std::string>& commands, std::ostream& out) {
  // Test programs run side by side: each writes its own copy.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vellora_" + std::to_string(::getpid()) + "_" + name);
  {
    // The block closes the stream, so the bytes are written out before the session opens the file.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> run{"open", path.string()};
  run.insert(run.end(), commands.begin(), commands.end());
  return session.run(run, out, out);
}

void load_note_names(Application& app) {
  read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
}

bool import_notes(Application& app, const SmfFile& smf) {
  MidiFileRead read = read_midi_file(smf.bytes());
  if (read.refusal != MidiRefusal::None) return false;
  // As the Load Midi command leaves them for the import: no event ids yet.
  reset_event_ids(app.score);
  app.main_frame.File_Path = "piece.mid";
  Midi_Midi_Load(app.midi_import_context(), read.file);
  return true;
}

std::vector<std::string> imported_events(const Application& app, int stave) {
  const ScoreTables& s = app.score;
  // The notes a tie starts from: its start event names the note in Value.
  std::set<int32_t> tied;
  // Ties are gathered in a pass of their own, so a note is marked whatever slot its tie start has.
  for (int page = 0; page <= s.Last_Page; ++page)
    for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
      for (int slot = 1; slot <= s.count(page, stave, bar); ++slot)
        if (s.event(page, stave, bar, slot).kind_code() == EventKind::TieSlurStart)
          tied.insert(s.event(page, stave, bar, slot).Value);
  std::vector<std::tuple<int, int, int, int, std::string>> found;
  for (int page = 0; page <= s.Last_Page; ++page) {
    for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar) {
      for (int slot = 1; slot <= s.count(page, stave, bar); ++slot) {
        const ScoreEvent& e = s.event(page, stave, bar, slot);
        // Rests come through here too, as events of these kinds with RestValue.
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
        if (e.Value != RestValue && tied.contains(e.EventId)) line += " tied";
        found.emplace_back(absolute, e.Beat, e.Ticks, slot, line);
      }
    }
  }
  // The order is bar, beat, tick, then slot, so events at one moment stay in stored order.
  std::sort(found.begin(), found.end());
  std::vector<std::string> lines;
  for (const auto& f : found) lines.push_back(std::get<4>(f));
  return lines;
}

}  // namespace vellora::test
