#pragma once
// Imports a MIDI file made by the byte builder and reads back the notes and rests it wrote.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "batch/batch_session.h"
#include "midi/midi_file.h"
#include "midi/midi_import_state.h"
#include "support/smf_builder.h"

namespace vellora::test {

// The import's record of a two-track file of `ticks_per_crotchet`, with the tick tolerance the
// usual time-signature event gives (a sixty-fourth, Q / 16), or none before one.
struct ImportRecord {
  explicit ImportRecord(int32_t ticks_per_crotchet, bool timed = true)
      : file{.Track_Count = 2, .Ticks_Per_Beat = ticks_per_crotchet}, state(file) {
    if (!timed) return;
    state.Tick_Tolerance = ticks_per_crotchet / 16.0;
  }
  MidiFile file;
  Midi_Import_State state;
};

// A note by absolute ticks; without `off` it sounds to the end of its track.
struct TrackNote {
  uint32_t on;
  std::optional<uint32_t> off;
  int key;
};

// Writes the notes into a track as note-ons and note-offs of channel 1 in time order (at one tick
// the note-offs first), then the end of the track at `end`.
void write_notes(SmfTrack& track, const std::vector<TrackNote>& notes, uint32_t end);

// Writes the file's bytes into the temporary folder under `name` (made the process's own) and runs the
// commands of the batch driver on it, File > Load > Midi first ("open"); what the commands write goes into
// `out`. False, with the reason in `out`, when a command fails.
bool run_on_midi_bytes(batch::BatchSession& session, const std::vector<uint8_t>& bytes,
                       const std::string& name, const std::vector<std::string>& commands, std::ostream& out);

// Reads the program's note-name file into the application.
void load_note_names(Application& app);

// Imports the file (Midi_Midi_Load); false when it is refused.
bool import_notes(Application& app, const SmfFile& smf);

// The imported notes and rests of a stave on every page, in time order, one line each:
// "bar 2 beat 1.32 note 65 code 10 acc 1 part 2 chord tied" (absolute bar, beat and 64ths; the
// sign, part, chord and a tie to the next note only when there is one), or
// "bar 1 beat 3.0 rest code 12".
std::vector<std::string> imported_events(const Application& app, int stave);

}  // namespace vellora::test
