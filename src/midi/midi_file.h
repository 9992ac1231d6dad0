#pragma once
// A Standard MIDI File as the import takes it: the header's numbers and, for each track chunk
// used, its bytes and its decoded events. The whole file is read and checked here, so the import
// replaces nothing of the open score for a file it cannot use.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "midi/track_events.h"
#include "score/score_file_room.h"

namespace vellora {

// The conductor track and one track for each of the 16 staves.
inline constexpr int kMaxMidiTracks = 17;

// The largest file the import reads: a note takes at least six bytes of a track (its start and its
// end, each with its delta time), and a score holds at most kMaxScoreFileCells events; the
// factor leaves room for everything else a track may carry that makes no note.
inline constexpr std::uintmax_t kMaxMidiFileBytes = static_cast<std::uintmax_t>(kMaxScoreFileCells) * 16;

struct MidiTrack {
  // The chunk's bytes, and any bytes taken after its stated end to reach a 00 byte; for a stated
  // length of 0 or one past the end of the file, the bytes up to the last end-of-track before the
  // next track chunk.
  std::vector<uint8_t> Track_Data;
  std::vector<TrackEvent> Events;
  // Data bytes came where no status byte was in force: the import drops them, and the notes they
  // were meant for are missing.
  bool Stray_Data = false;

  // The data bytes of a meta event of this track.
  std::span<const uint8_t> data(const TrackEvent& event) const {
    return std::span<const uint8_t>(Track_Data).subspan(event.Data_Offset, event.Data_Length);
  }
};

struct MidiFile {
  // Tracks declared by the header, at most 17; Tracks holds that many, track 0 the conductor.
  int Track_Count = 0;
  // The track chunks the file holds after the 17th, when its header declares more tracks than
  // that (at most as many more as it declares): the import leaves them out.
  int Tracks_Left_Out = 0;
  // The division: ticks per crotchet, 1..32767.
  int32_t Ticks_Per_Beat = 0;
  std::vector<MidiTrack> Tracks;
  // The last page the import makes of the file with this many bars a page, once the file's bars
  // have been counted (0 before): the import takes it rather than counting every event again.
  int Import_Last_Page = 0;
  int Import_Bars_Per_Page = 0;
};

// Why a file is not imported.
enum class MidiRefusal {
  None,
  NotMidi,         // does not begin with "MThd"
  NotType1,        // format 0 or 2 (or any other)
  NoNoteTracks,    // fewer than two tracks: nothing to put on a stave
  NoBeatDivision,  // a division of 0, or one in time-code frames
  Damaged,         // cut short, bytes that are no chunk where a track is due, a track that cannot be read
  TooLong,         // more bars than the bar table can number
  TooLarge,        // a score larger than a score file can hold once saved
  NoMemory,        // the memory ran out while the file was read or imported
  NoFile,          // not read at all: MidiFileRead::file_refusal says why
};

struct MidiFileRead {
  MidiRefusal refusal = MidiRefusal::None;
  FileRefusal file_refusal = FileRefusal::None;  // for NoFile
  MidiFile file;                                 // complete only when refusal is None
};

// Reads and checks the whole file from its bytes. Chunks of other kinds before a track chunk are
// skipped; the track chunks after the last track used are only counted, by their headers.
MidiFileRead read_midi_file(std::span<const uint8_t> bytes);

// The same for a file on disk. A file that is not a regular one, or that cannot be opened, is
// NoFile; one that does not begin as a MIDI file is NotMidi, refused before the rest of it is
// read; one larger than kMaxMidiFileBytes is NoFile, refused unread.
MidiFileRead load_midi_file(const std::string& path);

// The text of the "LOAD ERROR" message box that refuses the file; for NoFile, `file` says why.
std::string midi_refusal_text(MidiRefusal refusal, FileRefusal file = FileRefusal::None);

// What the user is told of a file that is imported although it is damaged: which tracks lost data
// bytes that no status byte came before. Empty for a file without such damage.
std::string midi_damage_text(const MidiFile& file);

// What the user is told of a file that holds more tracks than the import takes: how many it has
// and how many were left out. Empty for a file of 17 tracks or fewer.
std::string midi_left_out_text(const MidiFile& file);

}  // namespace vellora
