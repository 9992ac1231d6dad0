/*
 * Checks how the bytes of a MIDI file become a list of tracks with their events, which faults of
 * writing are put up with, and which refuse the whole file. A test builds a file with SmfFile,
 * often the one from two_tracks, spoils one length, count, chunk or run of bytes, and hands the
 * result to the reader. Stated lengths and the declared track count are set apart from the data,
 * so a header can disagree with what follows it. The refusal is looked at before the tracks, which
 * are empty when a file is refused. Only the last test goes through the disk.
 */
#include "midi/midi_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/failure.h"
#include "support/smf_builder.h"

namespace vellora {
namespace {

using test::SmfFile;

// A conductor track and one note track.
SmfFile two_tracks() {
  SmfFile f;
  f.track().time_signature(0, 4, 2).tempo(0, 500000).end(7680);
  // Five events: the name, a program change, note-on, note-off and end of track. Their delta times
  // add up to 480 + 7200 = 7680, so this track ends at the same tick as the conductor track.
  f.track().text(0, 0x03, "Piano").at(0, {0xC0, 0x00}).note_on(0, 0, 60, 64).note_off(480, 0, 60).end(7200);
  return f;
}

MidiFileRead read(const std::vector<uint8_t>& bytes) { return read_midi_file(bytes); }

TEST(MidiFileRead, KeepsTheHeaderNumbersAndEveryTrackWithItsEvents) {
  const SmfFile f = two_tracks();
  const MidiFileRead r = read(f.bytes());
  ASSERT_EQ(r.refusal, MidiRefusal::None);
  EXPECT_EQ(r.file.Track_Count, 2);
  EXPECT_EQ(r.file.Ticks_Per_Beat, 480);
  ASSERT_EQ(r.file.Tracks.size(), 2u);
  // Track_Data holds the bytes inside the chunk only, without its id and length, which is why it
  // can be compared with the builder's data directly.
  EXPECT_EQ(r.file.Tracks[0].Track_Data, f.tracks[0].data);
  EXPECT_EQ(r.file.Tracks[1].Track_Data, f.tracks[1].data);
  ASSERT_EQ(r.file.Tracks[1].Events.size(), 5u);
  const TrackEvent& name = r.file.Tracks[1].Events[0];
  // data() gives the payload of the meta event alone: the type byte 0x03 and the length before the
  // text are not part of it.
  const auto text = r.file.Tracks[1].data(name);
  EXPECT_EQ(std::string(text.begin(), text.end()), "Piano");
  // Track_Ticks counts from the start of the track, not from the event before: the end of track
  // has a delta time of 7200 but stands at 7680.
  EXPECT_EQ(r.file.Tracks[1].Events[4].Track_Ticks, 480 + 7200);
}

TEST(MidiFileRead, TheFirstTrackFollowsTheHeaderWhateverItsStatedLength) {
  struct Case {
    uint32_t header_length;
    std::vector<uint8_t> extra;
  };
  // A length of 8 covers the usual six bytes and the two extra ones, which must be skipped.
  // Lengths of 0 and 3 are less than the format, track count and division take up, yet those six
  // bytes are read and the first track is looked for after them.
  for (const Case& c : {Case{8, {0xAA, 0xBB}}, Case{0, {}}, Case{3, {}}}) {
    SmfFile f = two_tracks();
    f.header_length = c.header_length;
    f.header_extra = c.extra;
    const MidiFileRead r = read(f.bytes());
    ASSERT_EQ(r.refusal, MidiRefusal::None) << c.header_length;
    EXPECT_EQ(r.file.Tracks[0].Track_Data, f.tracks[0].data) << c.header_length;
  }
}

TEST(MidiFileRead, UsesTheFirstSeventeenTracksOnly) {
  SmfFile f;
  for (int t = 0; t < 17; ++t) f.track().end(0);
  // What lies beyond the seventeenth chunk is never read: the damaged track there is only counted.
  f.track().id = "JUNK";
  // Each call of track() adds a chunk, so this is the nineteenth, after the JUNK one. Its note-on
  // has no data bytes, which would refuse the file if the track were among those taken.
  f.track().raw({0x00, 0x90});
  // The header leaves room for three more tracks, but only one track chunk follows the seventeen:
  // JUNK is not counted, so Tracks_Left_Out is 1.
  f.declared_tracks = 20;
  const MidiFileRead r = read(f.bytes());
  ASSERT_EQ(r.refusal, MidiRefusal::None);
  EXPECT_EQ(r.file.Track_Count, 17);
  EXPECT_EQ(r.file.Tracks.size(), 17u);
  EXPECT_EQ(r.file.Tracks_Left_Out, 1);
}

// The tracks after the seventeenth are counted by their chunks, at most as many as the header
// declares, and told: how many the file has and how many were left out.
TEST(MidiFileRead, TheTracksLeftOutAreCountedAndTold) {
  struct Case {
    const char* what;
    int chunks;    // track chunks of notes after the conductor track
    int declared;  // tracks the header declares
    std::function<void(SmfFile&)> change;
    int left_out;
    // An empty string demands that there is nothing to tell; nullptr leaves the text unchecked.
    const char* told;
  };
  const auto nothing = [](SmfFile&) {};
  // The conductor track comes on top of `chunks`: 65534 + 1 = 65535 tracks, less the 17 taken,
  // leaves 65518. The smaller of the two totals counts: 20 chunks with 30 declared leave out 20 -
  // 17 = 3, while 26 chunks with 19 declared leave out 19 - 17 = 2.
  const Case cases[] = {
      {"as many as are taken", 16, 17, nothing, 0, ""},
      {"one more", 17, 18, nothing, 1,
       "This MIDI File has 18 tracks, more than the 17 the program takes (the conductor track and one for "
       "each of the 16 staves): the last one was left out."},
      {"65,535 tracks of notes", 65534, 65535, nothing, 65518,
       "This MIDI File has 65535 tracks, more than the 17 the program takes (the conductor track and one for "
       "each of the 16 staves): the other 65518 were left out."},
      {"a header that declares more than the file holds", 19, 30, nothing, 3, nullptr},
      {"a header that declares fewer than the file holds", 25, 19, nothing, 2, nullptr},
      {"a chunk of another kind between the tracks", 19, 20, [](SmfFile& f) { f.tracks[18].id = "XTRA"; }, 2,
       nullptr},
      {"lengths that do not say where a track ends", 20, 21,
       [](SmfFile& f) {
         // Indexes 17 to 20 are the four tracks left out. One length too small and one far too
         // large among them must neither hide the tracks behind them nor make any count twice.
         f.tracks[18].stated_length = 0;
         f.tracks[19].stated_length = 0xFFFFFFFF;
       },
       4, nullptr},
      {"a last track cut short", 18, 19, [](SmfFile& f) { f.tracks[18].stated_length = 1000; }, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmfFile f;
    f.track().time_signature(0, 4, 2).end(1920);
    for (int t = 0; t < c.chunks; ++t)
      f.track().note_on(0, 0, 60 + t % 12, 64).note_off(480, 0, 60 + t % 12).end(0);
    f.declared_tracks = c.declared;
    c.change(f);
    const MidiFileRead r = read(f.bytes());
    ASSERT_EQ(r.refusal, MidiRefusal::None);
    // Every case declares at least 17 tracks, so 17 are taken each time, whatever is left out.
    EXPECT_EQ(r.file.Tracks.size(), static_cast<std::size_t>(std::min(c.declared, 17)));
    EXPECT_EQ(r.file.Tracks_Left_Out, c.left_out);
    if (c.told != nullptr) {
      EXPECT_EQ(midi_left_out_text(r.file), c.told);
    }
  }
}

TEST(MidiFileRead, ReadsALongTrackInFull) {
  SmfFile f;
  f.track().end(0);
  auto& notes = f.track();
  for (int i = 0; i < 6000; ++i) notes.note_on(10, 0, 60, 64).note_off(10, 0, 60);
  notes.end(0);
  // Makes sure the track is as long as the test means it to be: 12,000 events of four bytes are
  // 48,000 bytes. With the end of track that makes the 12,001 events expected below.
  ASSERT_GT(notes.data.size(), 40000u);
  const MidiFileRead r = read(f.bytes());
  ASSERT_EQ(r.refusal, MidiRefusal::None);
  EXPECT_EQ(r.file.Tracks[1].Track_Data.size(), notes.data.size());
  EXPECT_EQ(r.file.Tracks[1].Events.size(), 12001u);
}

TEST(MidiFileRead, ALengthShortOfTheEndOfTrackTakesBytesUpToTheNextZero) {
  SmfFile f = two_tracks();
  // The last byte of the track is the zero that closes the end-of-track event FF 2F 00, so exactly
  // that byte falls outside the stated length.
  f.tracks[0].stated_length = static_cast<uint32_t>(f.tracks[0].data.size() - 1);
  // The zero then lies between the chunks; the reader takes it and finds the next chunk after it.
  const MidiFileRead r = read(f.bytes());
  ASSERT_EQ(r.refusal, MidiRefusal::None);
  EXPECT_EQ(r.file.Tracks[0].Track_Data, f.tracks[0].data);
  EXPECT_EQ(r.file.Tracks[1].Track_Data, f.tracks[1].data);
}

TEST(MidiFileRead, ATrackNotEndingInZeroDoesNotSwallowTheNextChunk) {
  SmfFile f;
  // The counterpart of the test before: here the stated length is right and no zero is missing.
  // Reading on to the next zero would take the id of the second chunk and the first byte of its
  // length, and the second track would be lost.
  f.track().time_signature(0, 4, 2).note_on(0, 0, 60, 64).note_off(480, 0, 60);  // no end of track
  f.track().note_on(0, 0, 62, 64).end(480);
  const MidiFileRead r = read(f.bytes());
  ASSERT_EQ(r.refusal, MidiRefusal::None);
  EXPECT_EQ(r.file.Tracks[0].Track_Data, f.tracks[0].data);
  EXPECT_EQ(r.file.Tracks[1].Track_Data, f.tracks[1].data);
}

// Faults of the programs that write MIDI files, and what they add: every track is read as written.
TEST(MidiFileRead, ReadsEveryTrackPastChunksOfOtherKindsAndLengthsLeftUnwritten) {
  const std::vector<uint8_t> padding{0x00, 0x00, 0x1A, 0x1A};
  struct Case {
    const char* what;
    std::function<void(SmfFile&)> change;
    // Appended after the finished file, outside any chunk.
    std::vector<uint8_t> after_tracks;
  };
  auto other_chunk = [](const char* id, std::initializer_list<uint8_t> bytes) {
    test::SmfTrack chunk;
    chunk.id = id;
    chunk.raw(bytes);
    return chunk;
  };
  const Case cases[] = {
      {"a chunk of another kind between the tracks",
       [&](SmfFile& f) {
         // The payload holds 0x4D, the letter M that a track id begins with, and a zero; neither
         // may be taken for the start of a track or the end of one.
         f.tracks.insert(f.tracks.begin() + 1, other_chunk("XFIH", {1, 2, 3, 0x4D, 0}));
       },
       {}},
      {"chunks of other kinds before the first track, one of them empty",
       [&](SmfFile& f) {
         // Both are put in front, so the file has Xtra first, then the empty XFIH, then the two
         // tracks. The bytes in Xtra are those of an end-of-track event, but its id says it is no
         // track.
         f.tracks.push_front(other_chunk("XFIH", {}));
         f.tracks.push_front(other_chunk("Xtra", {0xFF, 0x2F, 0x00}));
       },
       {}},
      {"a last track's length one past the end of the file",
       [](SmfFile& f) { f.tracks[1].stated_length = static_cast<uint32_t>(f.tracks[1].data.size() + 1); },
       {}},
      {"a last track's length past the end, bytes after it",
       [](SmfFile& f) { f.tracks[1].stated_length = static_cast<uint32_t>(f.tracks[1].data.size() + 40); },
       padding},
      {"a first track's length past the end of the file",
       [](SmfFile& f) { f.tracks[0].stated_length = 0xFFFFFFFF; },
       {}},
      {"a last track's length left 0", [](SmfFile& f) { f.tracks[1].stated_length = 0; }, {}},
      {"a first track's length left 0", [](SmfFile& f) { f.tracks[0].stated_length = 0; }, {}},
      {"bytes after the last track", [](SmfFile&) {}, padding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmfFile f = two_tracks();
    // Two tracks are declared whatever chunks a case adds, so the reader has to pass over the
    // others to find both.
    f.declared_tracks = 2;
    c.change(f);
    std::vector<uint8_t> bytes = f.bytes();
    bytes.insert(bytes.end(), c.after_tracks.begin(), c.after_tracks.end());
    const MidiFileRead r = read(bytes);
    ASSERT_EQ(r.refusal, MidiRefusal::None);
    ASSERT_EQ(r.file.Tracks.size(), 2u);
    // Compared with a fresh two_tracks(), because in some cases the indexes of f.tracks have moved
    // by the chunks put in.
    EXPECT_EQ(r.file.Tracks[0].Track_Data, two_tracks().tracks[0].data);
    EXPECT_EQ(r.file.Tracks[1].Track_Data, two_tracks().tracks[1].data);
    EXPECT_EQ(r.file.Tracks[1].Events.size(), 5u);
  }
}

TEST(MidiFileRead, RefusesWhatItCannotUseBeforeAnythingIsImported) {
  using Change = std::function<void(SmfFile&, std::vector<uint8_t>&)>;
  struct Case {
    const char* what;
    Change change;
    MidiRefusal refusal;
  };
  // Edits the file description and builds the bytes anew. The edit is captured by value, since the
  // returned function outlives this call's parameter.
  auto on_file = [](std::function<void(SmfFile&)> edit) -> Change {
    return [edit](SmfFile& f, std::vector<uint8_t>& bytes) {
      edit(f);
      bytes = f.bytes();
    };
  };
  // Edits the bytes already built from the unchanged file, for faults that the builder's fields
  // cannot express, such as a file cut short.
  auto on_bytes = [](std::function<void(std::vector<uint8_t>&)> edit) -> Change {
    return [edit](SmfFile&, std::vector<uint8_t>& bytes) { edit(bytes); };
  };
  const Case cases[] = {
      {"empty file", on_bytes([](auto& b) { b.clear(); }), MidiRefusal::NotMidi},
      {"text file", on_bytes([](auto& b) { b = {'H', 'e', 'l', 'l', 'o', '\n'}; }), MidiRefusal::NotMidi},
      {"lower-case header id", on_bytes([](auto& b) {
         // The other two letters of the id are lower case already, so this gives "mthd": the id is
         // matched with its case.
         b[0] = 'm';
         b[1] = 't';
       }),
       MidiRefusal::NotMidi},
      {"header cut short", on_bytes([](auto& b) { b.resize(12); }), MidiRefusal::Damaged},
      {"format 0", on_file([](SmfFile& f) { f.format = 0; }), MidiRefusal::NotType1},
      {"format 2", on_file([](SmfFile& f) { f.format = 2; }), MidiRefusal::NotType1},
      {"one track only", on_file([](SmfFile& f) { f.declared_tracks = 1; }), MidiRefusal::NoNoteTracks},
      {"no tracks", on_file([](SmfFile& f) { f.declared_tracks = 0; }), MidiRefusal::NoNoteTracks},
      {"division 0", on_file([](SmfFile& f) { f.division = 0; }), MidiRefusal::NoBeatDivision},
      {"time-code division", on_file([](SmfFile& f) { f.division = 0xE728; }), MidiRefusal::NoBeatDivision},
      {"huge header length", on_file([](SmfFile& f) { f.header_length = 0xFFFFFFFF; }), MidiRefusal::Damaged},
      {"wrong chunk id", on_file([](SmfFile& f) { f.tracks[1].id = "MTrx"; }), MidiRefusal::Damaged},
      {"fewer chunks than declared", on_file([](SmfFile& f) { f.declared_tracks = 3; }),
       MidiRefusal::Damaged},
      {"track length one past its chunk", on_file([](SmfFile& f) {
         // One byte too many takes the M of the next chunk's id. A length past the end of the
         // whole file is put up with in the test above; this one stays inside the file and is
         // refused.
         f.tracks[0].stated_length = static_cast<uint32_t>(f.tracks[0].data.size() + 1);
       }),
       MidiRefusal::Damaged},
      {"file cut inside a track", on_bytes([](auto& b) { b.resize(b.size() - 5); }), MidiRefusal::Damaged},
      {"file cut inside a track whose length is 0", on_file([](SmfFile& f) {
         // Takes off FF 2F 00 and leaves the delta time before it. A length of 0 is accepted above
         // when the track's own end can be found; here there is none.
         f.tracks[1].stated_length = 0;
         f.tracks[1].data.resize(f.tracks[1].data.size() - 3);
       }),
       MidiRefusal::Damaged},
      {"chunk of another kind running past the end", on_file([](SmfFile& f) {
         // Unlike a track, a chunk of another kind has no end-of-track event to show where it
         // stops, so a length of 1000 that runs out of the file cannot be made good.
         f.tracks.insert(f.tracks.begin() + 1, test::SmfTrack{});
         f.tracks[1].id = "XFIH";
         f.tracks[1].raw({1, 2, 3, 0});
         f.tracks[1].stated_length = 1000;
       }),
       MidiRefusal::Damaged},
      {"unterminated delta time", on_file([](SmfFile& f) {
         // Both bytes have the high bit set, which says that another byte of the delta time
         // follows, and none does. They stand after the end-of-track event but within the stated
         // length, and still refuse the file.
         f.tracks[1].raw({0x81, 0x80});
       }),
       MidiRefusal::Damaged},
      {"event without its data", on_file([](SmfFile& f) {
         // A note-on with its key but no velocity.
         f.tracks[1].raw({0x00, 0x90, 0x3C});
       }),
       MidiRefusal::Damaged},
      {"huge meta length", on_file([](SmfFile& f) {
         // The length FF FF FF 7F is 0x0FFFFFFF, or 268,435,455 bytes, the largest that four bytes
         // can hold, while two bytes follow it.
         f.tracks[0].raw({0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00});
       }),
       MidiRefusal::Damaged},
  };
  for (const Case& c : cases) {
    SmfFile f = two_tracks();
    std::vector<uint8_t> bytes = f.bytes();
    c.change(f, bytes);
    const MidiFileRead r = read(bytes);
    EXPECT_EQ(r.refusal, c.refusal) << c.what;
    // A refused file hands over no tracks at all, not even those read before the fault.
    EXPECT_TRUE(r.file.Tracks.empty()) << c.what;
  }
}

TEST(MidiFileRead, RefusalsShowTheLoadErrorBox) {
  EXPECT_EQ(midi_refusal_text(MidiRefusal::NotType1),
            "LOAD ERROR\rThis is NOT a Type 1 MIDI File. \rUnable to continue Loading \r");
  // NoFile is missing here because its text is also made from file_refusal; the disk test below
  // checks it.
  for (MidiRefusal r : {MidiRefusal::NotMidi, MidiRefusal::NoNoteTracks, MidiRefusal::NoBeatDivision,
                        MidiRefusal::Damaged, MidiRefusal::TooLong, MidiRefusal::TooLarge}) {
    const std::string text = midi_refusal_text(r);
    EXPECT_EQ(text.rfind("LOAD ERROR\r", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(". \rUnable to continue Loading \r")) << text;
  }
  EXPECT_EQ(midi_refusal_text(MidiRefusal::None), "");
}

// Data bytes that no status byte came before, at a track's start or after a meta event, are
// dropped with the notes they were meant for: the tracks that lost some are named, and a file
// without such bytes has nothing to tell.
TEST(MidiFileRead, TracksThatLostDataBytesWithNoStatusAreNamed) {
  struct Case {
    std::vector<int> damaged;  // tracks whose data begins in running status
    // Carries the verb with it, as one track "holds" and several "hold"; nullptr means that no
    // damage is to be told.
    const char* where;
  };
  const Case cases[] = {
      {{}, nullptr},
      {{1}, "the track of stave 1 holds"},
      {{0, 2, 3}, "the conductor track, the track of stave 2 and the track of stave 3 hold"},
  };
  for (const Case& c : cases) {
    SmfFile f;
    for (int t = 0; t < 4; ++t) {
      test::SmfTrack& track = f.track();
      // A delta time of 0 and then 0x3C, a data byte where a status byte is needed. The events
      // after it are whole, so the file is read and not refused.
      if (std::find(c.damaged.begin(), c.damaged.end(), t) != c.damaged.end()) track.raw({0x00, 0x3C});
      track.note_on(0, 0, 60, 64).note_off(480, 0, 60).end(0);
    }
    const MidiFileRead r = read(f.bytes());
    ASSERT_EQ(r.refusal, MidiRefusal::None);
    const std::string text = midi_damage_text(r.file);
    if (c.where == nullptr) {
      EXPECT_EQ(text, "");
      continue;
    }
    EXPECT_EQ(text, std::string("This MIDI File is damaged: ") + c.where +
                        " data bytes with no status byte before them. They were left out, and notes may be "
                        "missing there.");
  }
  // After a meta event no status is in force either.
  SmfFile f = two_tracks();
  // Added after the end-of-track event, itself a meta event: 0x3C is the delta time and 0x00 the
  // data byte without a status.
  f.tracks[1].raw({0x3C, 0x00});
  EXPECT_NE(midi_damage_text(read(f.bytes()).file), "");
}

TEST(MidiFileRead, LoadsFromDiskAndAMissingFileIsNoFileThatCannotBeOpened) {
  const auto path = std::filesystem::temp_directory_path() / "vellora_midi_file_test.mid";
  const auto bytes = two_tracks().bytes();
  {
    // Binary mode keeps the bytes from being changed as line ends on Windows. The inner block
    // closes the stream, so the whole file is written out before it is loaded.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(load_midi_file(path.string()).refusal, MidiRefusal::None);
  // Removing the file that has just loaded makes sure that the same path now names nothing.
  std::filesystem::remove(path);
  const MidiFileRead missing = load_midi_file(path.string());
  EXPECT_EQ(missing.refusal, MidiRefusal::NoFile);
  EXPECT_EQ(midi_refusal_text(missing.refusal, missing.file_refusal),
            "LOAD ERROR\rThe file cannot be opened. \rUnable to continue Loading \r");
}

}  // namespace
}  // namespace vellora
