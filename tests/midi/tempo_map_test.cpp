#include "midi/tempo_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/smf_builder.h"

namespace vellora {
namespace {

using test::SmfFile;

struct Seen {
  int bar;
  int16_t numerator;
};

// Runs every track of a file through the bar counting as the import does, keeping what the
// counting found for each event.
struct Import {
  Import(const SmfFile& smf, int bars_per_page = 20) : read(read_midi_file(smf.bytes())), map(480) {
    EXPECT_EQ(read.refusal, MidiRefusal::None);
    map = TempoMap(read.file.Ticks_Per_Beat);
    for (std::size_t t = 0; t < read.file.Tracks.size(); ++t) {
      const MidiTrack& track = read.file.Tracks[t];
      map.start_track(static_cast<int>(t));
      seen.emplace_back();
      for (const TrackEvent& event : track.Events) {
        map.count_bar(event.Track_Ticks);
        seen.back().push_back({map.Import_Bar(), map.Time_Sig_Num()});
        map.apply(track, event);
      }
      if (t == 0) pages = map.finish_conductor_track(bars_per_page);
    }
  }
  std::vector<int> bars(int track) const {
    std::vector<int> out;
    for (const Seen& s : seen[static_cast<std::size_t>(track)]) out.push_back(s.bar);
    return out;
  }
  const ImportBar& record(int bar) const { return map.bars().at(static_cast<std::size_t>(bar)); }

  MidiFileRead read;
  TempoMap map;
  std::vector<std::vector<Seen>> seen;
  int pages = -1;
};

// A conductor track in 4/4 ending at 7680 (four bars at 480 a crotchet) and a note track with
// events at the given ticks.
SmfFile four_bars_with_notes_at(std::initializer_list<uint32_t> ticks) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).tempo(0, 500000).end(7680);
  auto& notes = f.track();
  uint32_t now = 0;
  for (uint32_t t : ticks) {
    notes.at(t - now, {0xB0, 0x07, 0x64});
    now = t;
  }
  return f;
}

TEST(TempoMap, TheConductorsLengthGivesThePagesAndFillsTheirBars) {
  const Import run(four_bars_with_notes_at({}));
  EXPECT_EQ(run.pages, 1) << "four bars on a page of 20: pages 0 and 1";
  ASSERT_EQ(run.map.last_bar(), 40);
  EXPECT_EQ(run.record(0), ImportBar{});
  for (int b = 1; b <= 40; ++b) {
    EXPECT_EQ(run.record(b).StartTick, b * 1920.0) << b;
    EXPECT_EQ(run.record(b).TimeSig, 4 * 256 + 4) << b;
    EXPECT_EQ(run.record(b).Tempo, 120) << b;
  }
  EXPECT_EQ(run.bars(0), (std::vector<int>{1, 1, 5})) << "the end of track at 7680 lies in bar 5";
}

// The conductor's last event a time change: no later event counts its bar, yet the bar and every
// bar after it take the new length.
TEST(TempoMap, ATimeChangeThatEndsTheConductorTrackGivesItsBarsTheirLength) {
  struct Case {
    int from, to;  // crotchets a bar, before and after the change at the end of bar 1
  };
  for (const Case& c : std::vector<Case>{{2, 3}, {3, 2}, {4, 6}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    const uint32_t first = static_cast<uint32_t>(c.from) * 480;
    SmfFile f;
    f.track().time_signature(0, c.from, 2).tempo(0, 500000).time_signature(first, c.to, 2).end(0);
    f.track().end(first);
    const Import run(f);
    EXPECT_EQ(run.record(1).StartTick, first);
    for (int b = 2; b <= 5; ++b) {
      EXPECT_EQ(run.record(b).StartTick, first + (b - 1) * c.to * 480.0) << b;
      EXPECT_EQ(run.record(b).TimeSig, 4 * 256 + c.to) << b;
    }
  }
}

TEST(TempoMap, TheBarLengthFollowsTheTimeSignatureInCrotchets) {
  struct Case {
    int numerator, power_of_two;
    double bar_ticks, beats;
  };
  for (const Case c : {Case{6, 3, 1440, 3}, Case{3, 2, 1440, 3}, Case{3, 1, 2880, 6}, Case{2, 2, 960, 2},
                       Case{7, 3, 1680, 3.5}, Case{5, 4, 600, 1.25}, Case{1, 0, 1920, 4}}) {
    SmfFile f;
    f.track().time_signature(0, c.numerator, c.power_of_two).end(static_cast<uint32_t>(3 * c.bar_ticks));
    f.track().end(0);
    const Import run(f);
    const int denominator = 1 << c.power_of_two;
    EXPECT_EQ(run.record(3).StartTick, 3 * c.bar_ticks) << c.numerator << "/" << denominator;
    EXPECT_EQ(run.record(12).StartTick, 12 * c.bar_ticks) << c.numerator << "/" << denominator;
    EXPECT_EQ(run.record(12).TimeSig, denominator * 256 + c.numerator);
    EXPECT_EQ(run.map.Beats_Per_Bar(), c.beats);
    EXPECT_EQ(run.map.Time_Sig_Den(), denominator);
  }
}

TEST(TempoMap, AnEventAtABarsEndTickBelongsToTheNextBar) {
  const Import run(four_bars_with_notes_at({0, 1919, 1920, 3839, 3840, 7680}));
  EXPECT_EQ(run.bars(1), (std::vector<int>{1, 1, 2, 2, 3, 5}));
}

TEST(TempoMap, ATimeSignatureChangeTakesEffectFromItsBarOn) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).time_signature(3840, 3, 2).end(3 * 1440);
  f.track().at(1000, {0xB0, 0x07, 0x64}).at(4279, {0xB0, 0x07, 0x64}).at(1, {0xB0, 0x07, 0x64});
  const Import run(f);
  EXPECT_EQ(run.bars(0), (std::vector<int>{1, 3, 6}));
  const double ends[] = {0, 1920, 3840, 5280, 6720, 8160, 9600};
  for (int b = 1; b <= 6; ++b) EXPECT_EQ(run.record(b).StartTick, ends[b]) << b;
  EXPECT_EQ(run.record(2).TimeSig, 4 * 256 + 4);
  EXPECT_EQ(run.record(3).TimeSig, 4 * 256 + 3);
  EXPECT_EQ(run.record(40).TimeSig, 4 * 256 + 3);
  EXPECT_EQ(run.record(40).StartTick, 3840 + 38 * 1440);
  const auto& notes = run.seen[1];
  EXPECT_EQ(notes[0].bar, 1);
  EXPECT_EQ(notes[0].numerator, 4);
  EXPECT_EQ(notes[1].bar, 3) << "tick 5279";
  EXPECT_EQ(notes[1].numerator, 3);
  EXPECT_EQ(notes[2].bar, 4) << "tick 5280";
}

TEST(TempoMap, TempoAndKeyChangesGoToTheBarTheyFallIn) {
  SmfFile f;
  f.track()
      .time_signature(0, 4, 2)
      .tempo(0, 500000)
      .key_signature(0, -3)
      .tempo(2400, 600000)  // in the middle of bar 2
      .tempo(3360, 468750)  // at the start of bar 4
      .key_signature(0, 2)
      .end(1920);
  // A note track reads the conductor's table, up to its last bar, without rewriting it.
  f.track().at(10, {0xC0, 0}).at(39 * 1920, {0xC0, 0});
  const Import run(f);
  EXPECT_EQ(run.bars(1), (std::vector<int>{1, 40}));
  EXPECT_EQ(run.record(1).Tempo, 120);
  EXPECT_EQ(run.record(1).Key, -3);
  EXPECT_EQ(run.record(2).Tempo, 100);
  EXPECT_EQ(run.record(3).Tempo, 100);
  EXPECT_EQ(run.record(3).Key, -3);
  EXPECT_EQ(run.record(4).Tempo, 128);
  EXPECT_EQ(run.record(4).Key, 2);
  EXPECT_EQ(run.record(40).Tempo, 128);
  EXPECT_EQ(run.record(40).Key, 2);
  EXPECT_EQ(run.map.Score_Tempo(), 128);
}

TEST(TempoMap, MetaValuesThatCannotBeUsedChangeNothing) {
  EXPECT_EQ(tempo_of(500000), 120);
  EXPECT_EQ(tempo_of(600000), 100);
  EXPECT_EQ(tempo_of(0xFFFFFF), 3);
  EXPECT_EQ(tempo_of(1832), 32751);
  EXPECT_EQ(tempo_of(1831), std::nullopt);
  EXPECT_EQ(tempo_of(0), std::nullopt);
  EXPECT_EQ(time_signature_denominator(6, 3), 8);
  EXPECT_EQ(time_signature_denominator(255, 5), 32);
  EXPECT_EQ(time_signature_denominator(1, 0), 1);
  EXPECT_EQ(time_signature_denominator(12, 6), 64);
  EXPECT_EQ(time_signature_denominator(255, 6), 64);
  EXPECT_EQ(time_signature_denominator(3, 255), std::nullopt);
  EXPECT_EQ(time_signature_denominator(0, 2), std::nullopt);
  EXPECT_EQ(time_signature_denominator(4, 7), std::nullopt);
  EXPECT_EQ(key_of(0xFD), -3);
  EXPECT_EQ(key_of(0x02), 2);
  EXPECT_EQ(key_of(0x07), 7);
  EXPECT_EQ(key_of(0xF9), -7);
  EXPECT_EQ(key_of(0x08), std::nullopt);
  EXPECT_EQ(key_of(0xF8), std::nullopt);

  SmfFile f;
  f.track()
      .time_signature(0, 4, 2)
      .tempo(0, 0)
      .tempo(0, 1)
      .time_signature(0, 0, 2)
      .time_signature(0, 4, 9)
      .time_signature(0, 3, 7)
      .key_signature(0, 9)
      .end(7680);
  f.track().end(0);
  const Import run(f);
  EXPECT_EQ(run.record(1), (ImportBar{.TimeSig = 4 * 256 + 4, .Tempo = 120, .Key = 0, .StartTick = 1920}));
  EXPECT_EQ(run.record(4).StartTick, 7680);
  EXPECT_EQ(run.map.Score_Tempo(), 120);
  EXPECT_EQ(run.map.TS_Numerator(), 4);
}

TEST(TempoMap, TheEndOfATrackTakesItBackToBar1) {
  SmfFile f = four_bars_with_notes_at({3000});
  f.tracks[1].end(1000);
  const Import ended(f);
  EXPECT_EQ(ended.bars(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(ended.map.Import_Bar(), 1);
  // Bytes after the end of track are counted again from their ticks.
  f.tracks[1].at(100, {0xB0, 0x07, 0x64});
  const Import after(f);
  EXPECT_EQ(after.bars(1), (std::vector<int>{2, 3, 3}));
}

TEST(TempoMap, AConductorWithoutLengthLetsTheNoteTracksBuildTheTable) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).key_signature(0, -3).end(0);
  f.track().at(0, {0xC0, 0}).at(5000, {0xC0, 0}).at(4000, {0xC0, 0});
  f.track().at(1000, {0xC0, 0}).at(19000, {0xC0, 0});
  const Import run(f);
  EXPECT_EQ(run.pages, 0);
  EXPECT_EQ(run.bars(1), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(run.bars(2), (std::vector<int>{1, 11}));
  ASSERT_EQ(run.map.last_bar(), 11);
  for (int b = 1; b <= 11; ++b) {
    EXPECT_EQ(run.record(b),
              (ImportBar{.TimeSig = 4 * 256 + 4, .Tempo = 120, .Key = -3, .StartTick = b * 1920.0}))
        << b;
  }
}

TEST(TempoMap, RebuildsMakeEveryBarACopyOfBar1) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(0);
  f.track()
      .at(5000, {0xC0, 0})
      .key_signature(0, 2)  // into bar 3, until the next event rebuilds the table
      .at(1000, {0xC0, 0})
      .key_signature(2000, 1);  // into bar 5: the last event of the track, so it stays
  f.track().at(100, {0xC0, 0});
  const Import run(f);
  EXPECT_EQ(run.record(3).Key, 0);
  EXPECT_EQ(run.record(5).Key, 1);
  EXPECT_EQ(run.record(4).Key, 0);

  // A later track that writes into bar 1 and then passes the table's end gets every bar from it.
  SmfFile h;
  h.track().end(0);
  h.track().at(5000, {0xC0, 0});
  h.track().key_signature(0, 2).at(20000, {0xC0, 0});
  const Import run2(h);
  ASSERT_EQ(run2.map.last_bar(), 11);
  for (int b = 1; b <= 11; ++b) EXPECT_EQ(run2.record(b).Key, 2) << b;

  // A signature written into bar 1 changes the length of every bar at the next event.
  SmfFile g;
  g.track().end(0);
  g.track().time_signature(0, 3, 2).at(3000, {0xC0, 0});
  const Import run3(g);
  EXPECT_EQ(run3.bars(1), (std::vector<int>{1, 3}));
  ASSERT_EQ(run3.map.last_bar(), 3);
  for (int b = 1; b <= 3; ++b) {
    EXPECT_EQ(run3.record(b).StartTick, b * 1440.0);
    EXPECT_EQ(run3.record(b).TimeSig, 4 * 256 + 3);
  }
}

TEST(TempoMap, ANoteTrackLongerThanTheTableGrowsItBarByBar) {
  const Import run(four_bars_with_notes_at({40 * 1920 + 5, 45 * 1920}));
  EXPECT_EQ(run.bars(1), (std::vector<int>{41, 46}));
  ASSERT_EQ(run.map.last_bar(), 46);
  EXPECT_EQ(run.record(46).StartTick, 46 * 1920.0);
  EXPECT_EQ(run.record(46).TimeSig, 4 * 256 + 4);
}

// A note track asks for the bar of ticks in any order (a note's end after the next note's start,
// the notes of one part after another's): each answer is the first bar ending after the tick,
// wherever the bar asked before lies, beyond the table too.
TEST(TempoMap, TheBarEndingAfterATickIsFoundInAnyOrder) {
  SmfFile f;
  f.track()
      .time_signature(0, 4, 2)
      .time_signature(3840, 3, 2)
      .time_signature(3 * 1440 + 3840, 5, 3)
      .end(9000);
  f.track().at(0, {0xB0, 0x07, 0x64});
  const Import run(f);
  const std::vector<ImportBar>& bars = run.map.bars();
  auto first_ending_after = [&](double tick) {
    int bar = 1;
    while (bar <= run.map.last_bar() && !(tick < bars[static_cast<std::size_t>(bar)].StartTick)) ++bar;
    return bar;
  };
  const double end = bars.back().StartTick;
  for (const double tick :
       {0.0,    1919.0, 1920.0, 5279.0, 5280.0, 8159.0,     8160.0,  9359.0, 0.0,    end - 1,
        1920.0, 8160.0, 3839.5, 3840.0, end,    end + 5000, 20000.0, 1.0,    6720.0, 6719.0})
    EXPECT_EQ(run.map.bar_ending_after(tick), first_ending_after(tick)) << tick;
}

TEST(TempoMap, WithoutATimeSignatureBarsAreCountedInFourFour) {
  SmfFile f;
  f.track().tempo(0, 500000).end(3840);
  f.track().at(2000, {0xC0, 0}).at(2000, {0xC0, 0});
  const Import run(f);
  EXPECT_EQ(run.pages, 1);
  EXPECT_EQ(run.bars(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(run.record(40).StartTick, 40 * 1920.0);
}

TEST(TempoMap, ALongLastSignatureDoesNotCutCountedBarsOffTheTable) {
  // Thirty bars of 1/4, then one of 4/4: by the last bar's length the conductor fills only 8.
  SmfFile f;
  f.track().time_signature(0, 1, 2).time_signature(30 * 480, 4, 2).end(1920);
  f.track().end(0);
  f.track().end(0);
  const Import run(f, 10);
  EXPECT_EQ(run.pages, 4);
  ASSERT_EQ(run.map.last_bar(), 50);
  EXPECT_EQ(run.record(30).TimeSig, 4 * 256 + 1);
  EXPECT_EQ(run.record(30).StartTick, 30 * 480.0);
  EXPECT_EQ(run.record(31).TimeSig, 4 * 256 + 4);
  EXPECT_EQ(run.record(31).StartTick, 30 * 480.0 + 1920);
}

TEST(TempoMap, EachPageStartsWithItsBarsRecord) {
  Import run(four_bars_with_notes_at({}));
  EXPECT_EQ(&run.map.page_start_bar(1, 20), &run.map.bars()[21]);
  const ImportBar last = run.record(40);
  const ImportBar beyond = run.map.page_start_bar(2, 20);
  EXPECT_EQ(run.map.last_bar(), 41);
  EXPECT_EQ(beyond, last) << "a copy of the record before, end tick included";

  TempoMap fresh(480);
  EXPECT_EQ(&fresh.page_start_bar(3, 20), &fresh.bars()[1]) << "a table that ends at bar 1";
  EXPECT_EQ(fresh.last_bar(), 1);
}

TEST(TempoMap, StoresIntoTheScoresBarTable) {
  SmfFile f(1, 25);  // a bar of 3/8 is 37.5 ticks
  f.track().time_signature(0, 3, 3).end(75);
  f.track().end(0);
  const Import run(f);
  Table<BarInfo, 1> table;
  run.map.store(table, 60);
  ASSERT_EQ(table.upper(), 60);
  EXPECT_EQ(table(0), BarInfo{});
  EXPECT_EQ(table(1), (BarInfo{.TimeSig = 8 * 256 + 3, .Tempo = 120, .StartTick = 38, .Key = 0}));
  EXPECT_EQ(table(2).StartTick, 75);
  EXPECT_EQ(table(40).StartTick, 1500);
  EXPECT_EQ(table(60), table(40)) << "records beyond the import's are copies of its last";
}

TEST(TempoMap, AFileNeedingMoreBarsThanCanBeNumberedIsTooLong) {
  struct Case {
    const char* what;
    int division;
    uint32_t conductor_end;
    uint32_t note_delta;
    int numerator, power_of_two;
    MidiRefusal refusal;
  };
  const Case cases[] = {
      {"last bar that can be numbered", 1, 4 * 32766, 4 * 32766, 4, 2, MidiRefusal::None},
      {"one bar more", 1, 4 * 32767, 0, 4, 2, MidiRefusal::TooLong},
      {"one bar more in a note track", 1, 4 * 32766, 4 * 32767, 4, 2, MidiRefusal::TooLong},
      {"huge delta in the conductor", 480, 0x0FFFFFFF, 0, 4, 2, MidiRefusal::TooLong},
      {"huge delta in a note track", 480, 7680, 0x0FFFFFFF, 4, 2, MidiRefusal::TooLong},
      {"bars of an eighth of a tick", 1, 5000, 0, 1, 5, MidiRefusal::TooLong},
      {"bars of a sixteenth of a tick", 1, 3000, 0, 1, 6, MidiRefusal::TooLong},
      {"a conductor at tick 0 and a long note track", 1, 0, 4 * 32767, 4, 2, MidiRefusal::TooLong},
  };
  for (const Case& c : cases) {
    SmfFile f(1, c.division);
    // As many bytes as bars, as music has: only the bar count is in question here.
    f.track()
        .text(0, 0x01, std::string(kLastImportBar + 1, 'x'))
        .time_signature(0, c.numerator, c.power_of_two)
        .end(c.conductor_end);
    f.track().at(c.note_delta, {0xC0, 0});
    const MidiFileRead read = read_midi_file(f.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None) << c.what;
    EXPECT_EQ(check_bar_count(read.file, 20), c.refusal) << c.what;
  }
}

// Sixteen staves take two bars a page, and every bar a new score's 32 slots: the score file holds
// (pages + 1) x 17 x 3 x 33 events at most, 2,492 pages, so that a conductor of up to about 4,980
// bars is imported and one longer than that is refused before the score changes.
TEST(TempoMap, AFileWhoseScoreTheScoreFileCouldNotHoldIsTooLarge) {
  struct Case {
    uint32_t bars;
    MidiRefusal refusal;
  };
  for (const Case& c : {Case{4900, MidiRefusal::None}, Case{5100, MidiRefusal::TooLarge}}) {
    SmfFile f(1, 1);
    f.track().text(0, 0x01, std::string(c.bars, 'x')).time_signature(0, 4, 2).end(4 * c.bars);
    for (int stave = 0; stave < 16; ++stave) f.track().at(0, {0xC0, 0});
    const MidiFileRead read = read_midi_file(f.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None) << c.bars;
    EXPECT_EQ(check_bar_count(read.file, 2), c.refusal) << c.bars;
  }
}

// A delta time can stretch a file of a few bytes over thousands of bars, each of which the import
// would allocate: events that reach more bars than the tracks hold bytes make the file damaged,
// whichever track reaches them.
TEST(TempoMap, AFileWhoseEventsReachMoreBarsThanItHasBytesIsDamaged) {
  struct Case {
    const char* what;
    uint32_t conductor_bars;
    uint32_t note_bar;
    std::size_t padding;
  };
  const Case cases[] = {
      {"a long conductor", 400, 1, 0},
      {"a note far out", 2, 400, 0},
      {"a long conductor with bytes to match", 400, 1, 400},
      {"a note far out with bytes to match", 2, 400, 400},
  };
  for (const Case& c : cases) {
    SmfFile f(1, 1);
    f.track().time_signature(0, 4, 2).end(4 * c.conductor_bars);
    f.track()
        .note_on(4 * (c.note_bar - 1), 0, 60, 64)
        .note_off(1, 0, 60)
        .text(0, 0x01, std::string(c.padding, 'x'));
    const MidiFileRead read = read_midi_file(f.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None) << c.what;
    std::size_t bytes = 0;
    for (const MidiTrack& track : read.file.Tracks) bytes += track.Track_Data.size();
    const bool reaches_beyond_its_bytes = std::max(c.conductor_bars, c.note_bar) > bytes;
    EXPECT_EQ(reaches_beyond_its_bytes, c.padding == 0) << c.what;
    EXPECT_EQ(check_bar_count(read.file, 20),
              reaches_beyond_its_bytes ? MidiRefusal::Damaged : MidiRefusal::None)
        << c.what;
  }
}

}  // namespace
}  // namespace vellora
