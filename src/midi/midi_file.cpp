#include "midi/midi_file.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_bytes.h"

namespace vellora {

namespace {

uint32_t big_endian(std::span<const uint8_t> bytes) {
  uint32_t value = 0;
  for (uint8_t byte : bytes) value = (value << 8) | byte;
  return value;
}

bool has_id(std::span<const uint8_t> bytes, std::size_t at, std::string_view id) {
  return bytes.size() >= at + id.size() &&
         std::equal(id.begin(), id.end(), bytes.begin() + static_cast<long>(at));
}

// A chunk of a kind the import does not read: an id of four printable characters and a length
// that stays inside the file. Programs put such chunks between their tracks.
bool other_chunk_at(std::span<const uint8_t> bytes, std::size_t at) {
  if (bytes.size() - at < 8 || has_id(bytes, at, "MTrk")) return false;
  const bool printable =
      std::all_of(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 4),
                  [](uint8_t byte) { return byte >= 0x20 && byte < 0x7F; });
  return printable && big_endian(bytes.subspan(at + 4, 4)) <= bytes.size() - at - 8;
}

// Moves `at` past every chunk of another kind that begins there.
void skip_other_chunks(std::span<const uint8_t> bytes, std::size_t& at) {
  while (at <= bytes.size() && other_chunk_at(bytes, at)) at += 8 + big_endian(bytes.subspan(at + 4, 4));
}

// Where the next track chunk begins from `at` on, or the file's end.
std::size_t next_track_chunk(std::span<const uint8_t> bytes, std::size_t at) {
  while (at < bytes.size() && !has_id(bytes, at, "MTrk")) ++at;
  return at;
}

// Reads the track chunk that begins at `at`; moves `at` past it. False when no whole track
// chunk is there.
bool read_track_chunk(std::span<const uint8_t> bytes, std::size_t& at, MidiTrack& track) {
  if (!has_id(bytes, at, "MTrk") || bytes.size() - at < 8) return false;
  const std::size_t length = big_endian(bytes.subspan(at + 4, 4));
  at += 8;
  std::size_t end = at + length;
  if (length > bytes.size() - at ||
      (length == 0 && at < bytes.size() && !has_id(bytes, at, "MTrk") && !other_chunk_at(bytes, at))) {
    // A program that could not go back to write the track's length leaves 0 or a number too large
    // for the file there: the track ends with the last end-of-track before the next track chunk
    // or the end of the file. Without one, the file was cut short.
    static constexpr uint8_t kEndOfTrack[] = {0xFF, 0x2F, 0x00};
    const auto from = bytes.begin() + static_cast<long>(at);
    const auto to = bytes.begin() + static_cast<long>(next_track_chunk(bytes, at));
    const auto last_end = std::find_end(from, to, std::begin(kEndOfTrack), std::end(kEndOfTrack));
    if (last_end == to) return false;
    end = static_cast<std::size_t>(last_end - bytes.begin()) + std::size(kEndOfTrack);
  } else if (bytes[end - 1] != 0) {
    // A stated length that stops short of the end-of-track's final 00 is made good by reading on
    // to the next 00 byte, but never into the next chunk or past the end of the file. (A length
    // of 0 leaves the length's own 00 as the last byte read.)
    while (end < bytes.size() && !has_id(bytes, end, "MTrk") && !other_chunk_at(bytes, end)) {
      if (bytes[end++] == 0) break;
    }
  }
  track.Track_Data.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(end));
  at = end;
  return true;
}

// The track chunks from `at` on, at most `most`, counted by their headers alone; chunks of other
// kinds between them are passed over. A length that does not say where its chunk ends (0, or one
// past the file's end) is taken as the reading of a track takes it: the chunk reaches the next
// track chunk.
int count_track_chunks(std::span<const uint8_t> bytes, std::size_t at, int most) {
  int count = 0;
  while (count < most) {
    skip_other_chunks(bytes, at);
    if (!has_id(bytes, at, "MTrk") || bytes.size() - at < 8) break;
    ++count;
    const std::size_t length = big_endian(bytes.subspan(at + 4, 4));
    at += 8;
    at = length == 0 || length > bytes.size() - at ? next_track_chunk(bytes, at) : at + length;
  }
  return count;
}

}  // namespace

MidiFileRead read_midi_file(std::span<const uint8_t> bytes) {
  MidiFileRead read;
  auto refuse = [&read](MidiRefusal why) {
    read.refusal = why;
    read.file = {};
    return read;
  };
  if (!has_id(bytes, 0, "MThd")) return refuse(MidiRefusal::NotMidi);
  if (bytes.size() < 14) return refuse(MidiRefusal::Damaged);
  const uint32_t header_length = big_endian(bytes.subspan(4, 4));
  if (big_endian(bytes.subspan(8, 2)) != 1) return refuse(MidiRefusal::NotType1);
  const int declared_tracks = static_cast<int>(big_endian(bytes.subspan(10, 2)));
  if (declared_tracks < 2) return refuse(MidiRefusal::NoNoteTracks);
  const uint32_t division = big_endian(bytes.subspan(12, 2));
  if (division == 0 || (division & 0x8000) != 0) return refuse(MidiRefusal::NoBeatDivision);
  // The first track chunk follows the header, whose length may exceed the six bytes read.
  std::size_t at = 8 + std::max<std::size_t>(header_length, 6);
  if (at > bytes.size()) return refuse(MidiRefusal::Damaged);

  MidiFile& file = read.file;
  file.Track_Count = std::min(declared_tracks, kMaxMidiTracks);
  file.Ticks_Per_Beat = static_cast<int32_t>(division);
  file.Tracks.resize(static_cast<std::size_t>(file.Track_Count));
  for (MidiTrack& track : file.Tracks) {
    skip_other_chunks(bytes, at);
    if (!read_track_chunk(bytes, at, track)) return refuse(MidiRefusal::Damaged);
    auto decoded = decode_track_events(track.Track_Data);
    if (!decoded) return refuse(MidiRefusal::Damaged);
    track.Events = std::move(decoded->events);
    track.Stray_Data = decoded->stray_data;
  }
  if (declared_tracks > kMaxMidiTracks)
    file.Tracks_Left_Out = count_track_chunks(bytes, at, declared_tracks - kMaxMidiTracks);
  return read;
}

MidiFileRead load_midi_file(const std::string& path) {
  constexpr FileExpectation kMidiFile{
      .max_bytes = kMaxMidiFileBytes,
      .header_bytes = 4,
      .header_fits = [](std::string_view header) { return header == "MThd"; },
  };
  FileBytes file = read_file_bytes(path, kMidiFile);
  MidiFileRead read;
  if (file.refusal == FileRefusal::NotThisKind) {
    read.refusal = MidiRefusal::NotMidi;
  } else if (file.refusal != FileRefusal::None) {
    read.refusal = MidiRefusal::NoFile;
    read.file_refusal = file.refusal;
  } else {
    read = read_midi_file(file.bytes);
  }
  return read;
}

std::string midi_refusal_text(MidiRefusal refusal, FileRefusal file) {
  std::string reason;
  switch (refusal) {
    case MidiRefusal::None:
      return {};
    case MidiRefusal::NotMidi:
      reason = "This is NOT a MIDI File. ";
      break;
    case MidiRefusal::NotType1:
      reason = "This is NOT a Type 1 MIDI File. ";
      break;
    case MidiRefusal::NoNoteTracks:
      reason = "This MIDI File has no tracks of notes. ";
      break;
    case MidiRefusal::NoBeatDivision:
      reason = "This MIDI File does not count time in beats. ";
      break;
    case MidiRefusal::Damaged:
      reason = "This MIDI File is damaged. ";
      break;
    case MidiRefusal::TooLong:
      reason = "This MIDI File has too many bars. ";
      break;
    case MidiRefusal::TooLarge:
      reason = "This MIDI File would make a score too large to save and load again. ";
      break;
    case MidiRefusal::NoMemory:
      reason = "There is not enough memory to import this MIDI File. ";
      break;
    case MidiRefusal::NoFile:
      reason = file_refusal_text(file) + " ";
      break;
  }
  std::string text = "LOAD ERROR\r";
  text += reason;
  text += "\rUnable to continue Loading \r";
  return text;
}

std::string midi_damage_text(const MidiFile& file) {
  std::vector<std::string> tracks;
  for (std::size_t t = 0; t < file.Tracks.size(); ++t)
    if (file.Tracks[t].Stray_Data)
      tracks.push_back(t == 0 ? "the conductor track" : "the track of stave " + std::to_string(t));
  if (tracks.empty()) return {};
  std::string where;
  for (std::size_t i = 0; i < tracks.size(); ++i)
    where += (i == 0 ? "" : i + 1 == tracks.size() ? " and " : ", ") + tracks[i];
  return "This MIDI File is damaged: " + where + (tracks.size() == 1 ? " holds" : " hold") +
         " data bytes with no status byte before them. They were left out, and notes may be missing there.";
}

std::string midi_left_out_text(const MidiFile& file) {
  if (file.Tracks_Left_Out <= 0) return {};
  const int left_out = file.Tracks_Left_Out;
  return "This MIDI File has " + std::to_string(kMaxMidiTracks + left_out) + " tracks, more than the " +
         std::to_string(kMaxMidiTracks) + " the program takes (the conductor track and one for each of the " +
         std::to_string(kMaxMidiTracks - 1) + " staves): " +
         (left_out == 1 ? std::string("the last one was")
                        : "the other " + std::to_string(left_out) + " were") +
         " left out.";
}

}  // namespace vellora
