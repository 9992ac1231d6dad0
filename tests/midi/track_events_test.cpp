#include "midi/track_events.h"

#include <gtest/gtest.h>

#include "support/smf_builder.h"

namespace vellora {
namespace {

using Bytes = std::vector<uint8_t>;

std::vector<TrackEvent> decode(const Bytes& track) {
  auto decoded = decode_track_events(track);
  EXPECT_TRUE(decoded.has_value());
  return decoded ? decoded->events : std::vector<TrackEvent>{};
}

TEST(TrackEvents, OnlyTheLastFourBytesOfAVariableLengthNumberCount) {
  struct Case {
    Bytes bytes;
    uint32_t value;
  };
  for (const Case& c :
       {Case{{0x7F}, 127}, Case{{0x81, 0x80, 0x00}, 16384}, Case{{0xFF, 0xFF, 0xFF, 0x7F}, 268435455},
        Case{{0x00}, 0}, Case{{0x81, 0xFF, 0xFF, 0xFF, 0x7F}, 268435455},
        Case{{0x8F, 0x80, 0x80, 0x80, 0x00}, 0}, Case{{0xC1, 0x80, 0x80, 0x81, 0x01}, 129}})
    EXPECT_EQ(Decode_VLQ(c.bytes), c.value) << c.bytes.size() << " bytes";
}

TEST(TrackEvents, DeltaTimesAddUpToTheTickOfEachEvent) {
  const auto events =
      decode({0x00, 0x90, 0x3C, 0x40, 0x81, 0x80, 0x00, 0x80, 0x3C, 0x00, 0x83, 0x60, 0xFF, 0x2F, 0x00});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].Delta_Time, 16384u);
  EXPECT_EQ(events[1].Track_Ticks, 16384);
  EXPECT_EQ(events[2].Delta_Time, 480u);
  EXPECT_EQ(events[2].Track_Ticks, 16864);
  EXPECT_EQ(events[0].End_Offset, 4u);
  EXPECT_EQ(events[2].End_Offset, 15u);
}

TEST(TrackEvents, RunningStatusRepeatsTheLastChannelStatus) {
  // Three note-ons, two control changes and two program changes, each status written once.
  const Bytes track = {0x00, 0x92, 0x3C, 0x40, 0x10, 0x40, 0x41, 0x10, 0x43, 0x00, 0x00,
                       0xB2, 0x07, 0x64, 0x00, 0x0A, 0x40, 0x00, 0xC5, 0x28, 0x00, 0x29};
  EXPECT_FALSE(decode_track_events(track)->stray_data);
  const auto events = decode(track);
  ASSERT_EQ(events.size(), 7u);
  struct Expect {
    TrackEventKind kind;
    uint8_t status, data1, data2;
    bool running;
  };
  const Expect expected[] = {
      {TrackEventKind::NoteOn, 0x92, 0x3C, 0x40, false},
      {TrackEventKind::NoteOn, 0x92, 0x40, 0x41, true},
      {TrackEventKind::NoteOn, 0x92, 0x43, 0x00, true},
      {TrackEventKind::ControlChange, 0xB2, 0x07, 0x64, false},
      {TrackEventKind::ControlChange, 0xB2, 0x0A, 0x40, true},
      {TrackEventKind::ProgramChange, 0xC5, 0x28, 0, false},
      {TrackEventKind::ProgramChange, 0xC5, 0x29, 0, true},
  };
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].Kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].Status, expected[i].status) << i;
    EXPECT_EQ(events[i].Data1, expected[i].data1) << i;
    EXPECT_EQ(events[i].Data2, expected[i].data2) << i;
    EXPECT_EQ(events[i].Running_Status, expected[i].running) << i;
  }
  // A program change under running status takes the channel of the status in force.
  EXPECT_EQ(events[6].channel(), 5);
  EXPECT_TRUE(events[2].ends_note()) << "a note-on of velocity 0 ends the note";
  EXPECT_FALSE(events[1].ends_note());
}

TEST(TrackEvents, NoteOffsEndNotesWhateverTheirVelocity) {
  const auto events = decode({0x00, 0x80, 0x3C, 0x40, 0x00, 0x3E, 0x00, 0x00, 0x90, 0x3C, 0x01});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].ends_note());
  EXPECT_TRUE(events[1].ends_note());
  EXPECT_EQ(events[1].Kind, TrackEventKind::NoteOff);
  EXPECT_FALSE(events[2].ends_note());
}

TEST(TrackEvents, SystemExclusiveIsSkippedUpToItsClosingF7) {
  const auto events = decode({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x60, 0x90, 0x3C, 0x40});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Kind, TrackEventKind::SystemExclusive);
  EXPECT_EQ(events[0].End_Offset, 8u);
  EXPECT_EQ(events[1].Kind, TrackEventKind::NoteOn);
  EXPECT_EQ(events[1].Track_Ticks, 0x60);
}

TEST(TrackEvents, SystemExclusiveWithoutF7TakesTheRestOfTheTrack) {
  const auto events = decode({0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x03, 0x01, 0x02, 0x00, 0x80, 0x3C, 0x00});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].Kind, TrackEventKind::SystemExclusive);
  EXPECT_EQ(events[1].End_Offset, 13u);
}

TEST(TrackEvents, AStatusFromF0UpCancelsRunningStatus) {
  // A data byte where the status of the event after a meta event or a system message is due is
  // dropped, and the byte after it is read as the next delta time.
  const Bytes track = {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C,
                       0x00, 0x90, 0x3E, 0x40, 0x00, 0xF6, 0x00, 0x45, 0x10, 0xF2,
                       0x01, 0x02, 0x00, 0xF3, 0x05, 0x00, 0xF1, 0x00, 0xFE};
  EXPECT_TRUE(decode_track_events(track)->stray_data);
  const auto events = decode(track);
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[1].Kind, TrackEventKind::Meta);
  EXPECT_EQ(events[2].Kind, TrackEventKind::StrayData);
  EXPECT_EQ(events[2].Data1, 0x3C);
  EXPECT_EQ(events[2].Status, 0);
  EXPECT_EQ(events[3].Kind, TrackEventKind::NoteOn);
  EXPECT_EQ(events[3].Data1, 0x3E);
  EXPECT_EQ(events[4].Kind, TrackEventKind::SystemCommon);  // F6: no data bytes
  EXPECT_EQ(events[5].Kind, TrackEventKind::StrayData);
  EXPECT_EQ(events[6].Status, 0xF2);
  EXPECT_EQ(events[6].Track_Ticks, 0x10);
  EXPECT_EQ(events[6].End_Offset, 22u);  // two data bytes
  EXPECT_EQ(events[7].Status, 0xF3);
  EXPECT_EQ(events[7].End_Offset, 25u);  // one data byte
  EXPECT_EQ(events[8].Status, 0xF1);     // F1 takes none
  EXPECT_EQ(events[8].End_Offset, 27u);
  EXPECT_EQ(events[9].Status, 0xFE);
}

TEST(TrackEvents, MetaEventsKeepTheBytesTheImportReads) {
  test::SmfTrack t;
  t.tempo(0, 500000).time_signature(0, 6, 3).key_signature(0, -3);
  t.at(0, {0xFF, 0x00, 0x02, 0x00, 0x01});        // sequence number
  t.at(0, {0xFF, 0x09, 0x03, 0x41, 0x42, 0x43});  // unknown type: its stated length
  t.at(0, {0xFF, 0x20, 0x01, 0x05});              // channel prefix
  t.text(0, 0x01, std::string(200, 'x'));         // a length of two bytes
  t.end(7);
  t.note_on(0, 0, 60, 64);
  const auto events = decode(t.data);
  ASSERT_EQ(events.size(), 9u);
  struct Expect {
    uint8_t type;
    Bytes data;
  };
  const Expect expected[] = {{0x51, {0x07, 0xA1, 0x20}}, {0x58, {0x06, 0x03, 0x18, 0x08}},
                             {0x59, {0xFD, 0x00}},       {0x00, {0x00, 0x01}},
                             {0x09, {0x41, 0x42, 0x43}}, {0x20, {0x05}},
                             {0x01, Bytes(200, 'x')},    {0x2F, {}}};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(events[i].Kind, TrackEventKind::Meta) << i;
    EXPECT_EQ(events[i].Meta_Type, expected[i].type) << i;
    const Bytes data(t.data.begin() + static_cast<long>(events[i].Data_Offset),
                     t.data.begin() + static_cast<long>(events[i].Data_Offset + events[i].Data_Length));
    EXPECT_EQ(data, expected[i].data) << i;
  }
  EXPECT_EQ(events[7].Track_Ticks, 7);
  EXPECT_EQ(events[8].Kind, TrackEventKind::NoteOn) << "bytes after the end of track are decoded too";
}

TEST(TrackEvents, ATrackThatEndsInsideAnEventIsDamaged) {
  const Bytes cut[] = {
      {0x81},                                            // delta time without its last byte
      {0x00, 0x90, 0x3C, 0x40, 0x00},                    // delta time without a status
      {0x00, 0x90, 0x3C},                                // note-on without its velocity
      {0x00, 0x90, 0x3C, 0x40, 0x3E},                    // running status without the velocity
      {0x00, 0xC0},                                      // program change without its program
      {0x00, 0xFF},                                      // meta event without its type
      {0x00, 0xFF, 0x51},                                // without its length
      {0x00, 0xFF, 0x51, 0x03, 0x07},                    // tempo without all its bytes
      {0x00, 0xFF, 0x01, 0x05, 0x41},                    // text shorter than its length
      {0x00, 0xFF, 0x01, 0x81},                          // length without its last byte
      {0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F},  // length far beyond the track
      {0x00, 0xF2, 0x01},                                // song position without its second byte
  };
  for (const Bytes& track : cut)
    EXPECT_FALSE(decode_track_events(track).has_value()) << track.size() << " bytes";
  EXPECT_TRUE(decode_track_events(Bytes{})->events.empty());
}

}  // namespace
}  // namespace vellora
