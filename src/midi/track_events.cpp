#include "midi/track_events.h"

#include <limits>

namespace vellora {

namespace {

// Reads a track from its front. A read past the end gives 0 and marks the track as cut short,
// so no event ever reads outside the track.
class TrackCursor {
 public:
  explicit TrackCursor(std::span<const uint8_t> track) : track_(track) {}

  bool more() const { return pos_ < track_.size(); }
  std::size_t pos() const { return pos_; }
  std::size_t left() const { return track_.size() - pos_; }
  bool cut_short() const { return cut_short_; }

  uint8_t next() {
    if (!more()) {
      cut_short_ = true;
      return 0;
    }
    return track_[pos_++];
  }

  void skip(std::size_t count) {
    if (count > left()) {
      cut_short_ = true;
      pos_ = track_.size();
      return;
    }
    pos_ += count;
  }

  uint32_t vlq() {
    const std::size_t start = pos_;
    while (next() & 0x80) {
    }
    return cut_short_ ? 0 : Decode_VLQ(track_.subspan(start, pos_ - start));
  }

 private:
  std::span<const uint8_t> track_;
  std::size_t pos_ = 0;
  bool cut_short_ = false;
};

// Data bytes after the length byte of the meta types whose layout is fixed; -1 for the types
// whose length is a variable-length number.
int fixed_meta_bytes(uint8_t type) {
  switch (type) {
    case 0x00:  // sequence number
    case 0x59:  // key signature
      return 2;
    case 0x20:  // channel prefix
    case 0x21:  // port
      return 1;
    case 0x2F:  // end of track
      return 0;
    case 0x51:  // tempo
      return 3;
    case 0x58:  // time signature
      return 4;
    default:
      return -1;
  }
}

void read_meta(TrackCursor& in, TrackEvent& event) {
  event.Meta_Type = in.next();
  const int fixed = fixed_meta_bytes(event.Meta_Type);
  if (fixed >= 0) {
    in.next();  // the stated length is not used
    event.Data_Length = static_cast<std::size_t>(fixed);
  } else {
    event.Data_Length = in.vlq();
  }
  event.Data_Offset = static_cast<uint32_t>(in.pos());
  in.skip(event.Data_Length);
}

// Channel messages: the status class decides how many data bytes follow.
void read_channel_data(TrackCursor& in, TrackEvent& event, uint8_t first) {
  static constexpr TrackEventKind kKinds[] = {TrackEventKind::NoteOff,       TrackEventKind::NoteOn,
                                              TrackEventKind::PolyPressure,  TrackEventKind::ControlChange,
                                              TrackEventKind::ProgramChange, TrackEventKind::ChannelPressure,
                                              TrackEventKind::PitchBend};
  event.Kind = kKinds[(event.Status >> 4) - 8];
  event.Data1 = first;
  if (event.Kind != TrackEventKind::ProgramChange && event.Kind != TrackEventKind::ChannelPressure)
    event.Data2 = in.next();
}

void read_system(TrackCursor& in, TrackEvent& event) {
  switch (event.Status) {
    case 0xF0:
    case 0xF7:
      // Skipped up to the next F7 whatever length it states; without one, to the track's end.
      event.Kind = TrackEventKind::SystemExclusive;
      while (in.more() && in.next() != 0xF7) {
      }
      break;
    case 0xFF:
      event.Kind = TrackEventKind::Meta;
      read_meta(in, event);
      break;
    case 0xF2:
      event.Kind = TrackEventKind::SystemCommon;
      in.next();
      in.next();
      break;
    case 0xF3:
      event.Kind = TrackEventKind::SystemCommon;
      in.next();
      break;
    default:
      event.Kind = TrackEventKind::SystemCommon;
      break;
  }
}

}  // namespace

uint32_t Decode_VLQ(std::span<const uint8_t> bytes) {
  uint32_t value = 0;
  for (uint8_t byte : bytes) value = ((value << 7) | (byte & 0x7Fu)) & 0x0FFFFFFFu;
  return value;
}

std::optional<DecodedTrack> decode_track_events(std::span<const uint8_t> track) {
  if (track.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  // Every event takes two bytes at least (a delta time and a status or data byte), so the list
  // never outgrows this room and is never moved while it grows; room it does not use is never
  // touched, and is given back once the track has been read.
  DecodedTrack decoded;
  std::vector<TrackEvent>& events = decoded.events;
  events.reserve(track.size() / 2 + 1);
  TrackCursor in(track);
  uint8_t running_status = 0;  // last channel status; 0 after any status F0..FF
  int64_t ticks = 0;
  while (in.more()) {
    TrackEvent event;
    event.Delta_Time = in.vlq();
    ticks += event.Delta_Time;
    event.Track_Ticks = ticks;
    const uint8_t byte = in.next();
    if (byte >= 0xF0) {
      event.Status = byte;
      running_status = 0;
      read_system(in, event);
    } else if (byte >= 0x80) {
      event.Status = byte;
      running_status = byte;
      read_channel_data(in, event, in.next());
    } else if (running_status != 0) {
      event.Status = running_status;
      event.Running_Status = true;
      read_channel_data(in, event, byte);
    } else {
      event.Kind = TrackEventKind::StrayData;
      event.Data1 = byte;
      decoded.stray_data = true;
    }
    if (in.cut_short()) return std::nullopt;
    event.End_Offset = static_cast<uint32_t>(in.pos());
    events.push_back(event);
  }
  events.shrink_to_fit();
  return decoded;
}

}  // namespace vellora
