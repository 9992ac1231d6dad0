#pragma once
// The events of one track chunk of a Standard MIDI File, decoded from its bytes: delta times,
// running status, the data bytes of each status class, system-exclusive and meta events with
// exactly the bytes the import reads of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellora {

enum class TrackEventKind : uint8_t {
  NoteOff,          // 8x key velocity
  NoteOn,           // 9x key velocity (velocity 0 ends the note)
  PolyPressure,     // Ax, two data bytes, not used
  ControlChange,    // Bx, two data bytes, not used
  ProgramChange,    // Cx program
  ChannelPressure,  // Dx, one data byte, not used
  PitchBend,        // Ex, two data bytes, not used
  SystemExclusive,  // F0 or F7 and its bytes up to and including the next F7
  SystemCommon,     // F1..FE other than F7: F2 takes two data bytes, F3 one, the others none
  Meta,             // FF type, length, data
  StrayData,        // a data byte where a status was expected and no channel status is in force
};

// One event in 32 bytes: a large file holds hundreds of thousands of them until its import ends.
// A track is never longer than a file the import reads, so its offsets fit in 32 bits.
struct TrackEvent {
  // Sum of the track's delta times up to and including this event's.
  int64_t Track_Ticks = 0;
  uint32_t Delta_Time = 0;
  // Meta events: where the data bytes lie in the track. Types 00, 20, 21, 2F, 51, 58 and 59 have
  // a fixed layout (a length byte, not used, then 2, 1, 1, 0, 3, 4 and 2 bytes); every other type
  // gives its length as a variable-length number.
  uint32_t Data_Offset = 0;
  uint32_t Data_Length = 0;
  // Bytes of the track used up once this event has been read.
  uint32_t End_Offset = 0;
  TrackEventKind Kind = TrackEventKind::StrayData;
  // The status byte in force: the event's own, or under running status the last channel status
  // (so its low digit is the channel). For a stray data byte it is 0.
  uint8_t Status = 0;
  // The event began with its first data byte, under the running status of an earlier event.
  bool Running_Status = false;
  // Data bytes of channel messages (key and velocity, program, …) as read; a damaged track may
  // give values of 80 (hex) or more here. A stray data byte is Data1.
  uint8_t Data1 = 0;
  uint8_t Data2 = 0;
  // Meta events: the type byte.
  uint8_t Meta_Type = 0;

  int channel() const { return Status & 0x0F; }
  // A message of one channel (8x..Ex): the kinds before SystemExclusive.
  bool is_channel_message() const { return Kind < TrackEventKind::SystemExclusive; }
  // A note-off, or a note-on of velocity 0.
  bool ends_note() const {
    return Kind == TrackEventKind::NoteOff || (Kind == TrackEventKind::NoteOn && Data2 == 0);
  }
};
static_assert(sizeof(TrackEvent) <= 32, "an event is kept in 32 bytes");

// The number that a variable-length quantity's bytes give: only its last four bytes count.
uint32_t Decode_VLQ(std::span<const uint8_t> bytes);

// A track's events, and whether any of them is a stray data byte: one the import drops, and with
// it the note or message it was meant for (a track that begins in running status, or data after a
// system-exclusive or meta event).
struct DecodedTrack {
  std::vector<TrackEvent> events;
  bool stray_data = false;
};

// Decodes a whole track into a list of exactly its events. Nothing when an event runs past the
// end of the track (a delta time, a status or data byte, or a meta event's data missing): such a
// track is damaged; nor for a track of 4 GB or more, longer than any file the import reads. A
// system-exclusive event without a closing F7 takes the rest of the track.
std::optional<DecodedTrack> decode_track_events(std::span<const uint8_t> track);

}  // namespace vellora
