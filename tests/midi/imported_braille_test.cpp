// A MIDI file imported and translated gives braille music a reader can play back: every part of
// every bar fills it, every note sounds as long as it was played (on the import's grid), held
// notes and notes that sound together are tied, never slurred. The braille is read back by the
// tests' own reader of the braille music code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "batch/batch_session.h"
#include "generated_piece.h"
#include "midi/import_legato.h"
#include "midi/midi_file.h"
#include "support/bar_readings.h"
#include "support/braille_music_reader.h"
#include "support/midi_note_import.h"
#include "support/seed_range.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "support/translated_bars.h"

namespace vellora {
namespace {

using test::BrailleMusicReader;
using test::kUnitsPerCrotchet;
using test::SmfFile;
using test::TrackNote;

constexpr uint32_t kQ = 480;

// ---------------------------------------------------------------------------------------------
// The reader itself.

struct ReaderCase {
  const char* name;
  std::string braille;
  int crotchets;  // the bar's length
  // Every note and rest read, part by part: "start+length" in units, a step for a note, "~" tied.
  std::vector<std::string> expected;  // empty: the bar is a fault
};

std::vector<std::string> described(const test::ReadBar& bar) {
  std::vector<std::string> out;
  for (size_t p = 0; p < bar.parts.size(); ++p)
    for (const test::ReadNote& n : bar.parts[p])
      out.push_back(std::to_string(p) + ":" + std::to_string(n.start) + "+" + std::to_string(n.length) +
                    (n.rest ? " r" : " " + std::to_string(n.step)) + (n.tied ? "~" : ""));
  return out;
}

TEST(BrailleMusicReader, ReadsValuesOctavesChordsTiesPartsAndTriplets) {
  const int q = kUnitsPerCrotchet;
  for (const ReaderCase& c : std::vector<ReaderCase>{
           {"crotchets and a minim with octave marks",
            "\"?:.N",
            4,
            {"0:0+192 28", "0:192+192 29", "0:384+384 35"}},
           {"a semibreve with a third below, tied", "\"&`C+", 4, {"0:0+768 30~", "0:0+768 28"}},
           {"the chord tie ties every note", "\"&+.C", 4, {"0:0+768 30~", "0:0+768 28~"}},
           {"small values fill what large ones cannot: a semiquaver group",
            "\"YEFG:V",
            3,
            {"0:0+48 28", "0:48+48 29", "0:96+48 30", "0:144+48 31", "0:192+192 29", "0:384+192 r"}},
           {"dotted values and rests",
            "\"$'`CPM'\":V",
            4,
            {"0:0+288 30~", "0:288+24 30", "0:312+72 r", "0:384+192 29", "0:576+192 r"}},
           {"parts in accord, each filling the bar",
            ".:W<>X.DV",
            2,
            {"0:0+192 36", "0:192+192 34", "1:0+96 r", "1:96+96 35", "1:192+192 r"}},
           {"a doubled interval runs on to the chord that writes it again",
            "\"?++:$+",
            3,
            {"0:0+192 28", "0:0+192 26", "0:192+192 29", "0:192+192 27", "0:384+192 30", "0:384+192 28"}},
           {"a doubled third and fifth run on together, next to the written note",
            "\"?++99:$+9",
            3,
            {"0:0+192 28", "0:0+192 26", "0:0+192 24", "0:192+192 29", "0:192+192 27", "0:192+192 25",
             "0:384+192 30", "0:384+192 28", "0:384+192 26"}},
           // The fifth left out could lie beyond the written third (G3) or next to the written note,
           // the third then reckoned beyond it (B2).
           {"a doubled fifth carried beyond a written third", "\"?99:+$+9", 3, {}},
           // A carried interval lies next to the written note: the fifth is D5 here, whatever the
           // seventh and the ninth written after it.
           {"a doubled fifth carried next to the written note, before a seventh and a ninth",
            ".[3/99[3/[3/[3/9",
            4,
            {"0:0+192 40", "0:0+192 34", "0:0+192 32", "0:0+192 29", "0:192+192 40", "0:192+192 36",
             "0:192+192 34", "0:192+192 32", "0:384+192 40", "0:384+192 36", "0:384+192 34", "0:384+192 32",
             "0:576+192 40", "0:576+192 34", "0:576+192 32", "0:576+192 29"}},
           {"a doubled third carried before a ninth reckoned from it", ".?++/?/?/?+/", 4, {}},
           // The left-out fifth stands before the sixth: the tenth is marked, and lies beyond both.
           {"a doubled fifth runs on beside a sixth and a marked tenth",
            ".?990^+?0^+?90^+",
            3,
            {"0:0+192 35", "0:0+192 31", "0:0+192 30", "0:0+192 19", "0:192+192 35", "0:192+192 31",
             "0:192+192 30", "0:192+192 19", "0:384+192 35", "0:384+192 31", "0:384+192 30", "0:384+192 19"}},
           {"a unison and an octave below it, with their signs",
            "*\")<\"-_-",
            4,
            {"0:0+768 34", "0:0+768 34", "0:0+768 27"}},
           {"a triplet after a tied crotchet",
            ".?`C2DEF",
            2,
            {"0:0+192 35~", "0:192+64 35", "0:256+64 36", "0:320+64 37"}},
           {"a lone semibreve rest fills any bar", "M", 3, {"0:0+576 r"}},
           // Read as a dotted minim and small values after it, these also fill the bar.
           {"a run of cells of one form keeps one value",
            ".N'O'P'M'VU'",
            4,
            {"0:0+36 35", "0:36+36 36", "0:72+36 37", "0:108+72 r", "0:180+12 r", "0:192+576 r"}},
           // Read as a crotchet rest from the end of beat 1 and a sixty-fourth after it, so does this.
           {"a rest that begins off the beat ends by the next beat",
            "_R'S'T'Y'V:U",
            4,
            {"0:0+36 25", "0:36+36 26", "0:72+36 27", "0:108+72 28", "0:180+12 r", "0:192+192 29",
             "0:384+384 r"}},
           {"signs of a time change and the final bar line", "#C4 \"R'<K", 3, {"0:0+576 32"}},
           {"a bar that does not fill", "\"?:", 4, {}},
           {"a part that overfills", ".:W<>X.DV:", 2, {}},
           {"an unmarked leap of a sixth", "\"?0:[", 2, {}},
           {"a sign it cannot read", "\"?;B:", 2, {}},
       }) {
    SCOPED_TRACE(c.name);
    BrailleMusicReader reader(true);
    std::string fault;
    const std::optional<test::ReadBar> bar = reader.read_bar(c.braille, c.crotchets * q, fault);
    if (c.expected.empty()) {
      EXPECT_FALSE(bar) << ::testing::PrintToString(bar ? described(*bar) : std::vector<std::string>{});
      EXPECT_FALSE(fault.empty());
    } else {
      ASSERT_TRUE(bar) << fault;
      EXPECT_EQ(described(*bar), c.expected);
    }
  }
}

// A value sign names the value of the cell after it and of the later cells of its value group,
// until the next sign before one of them; a cell carrying on a braille group keeps its group's.
TEST(BrailleMusicReader, ValueSignsNameTheValuesOfTheirGroupUntilTheNext) {
  const int q = kUnitsPerCrotchet;
  for (const ReaderCase& c : std::vector<ReaderCase>{
           {"the larger-values sign before a minim after two demisemiquavers",
            ".D'TS^<1R",
            3,
            {"0:0+144 35", "0:144+24 34", "0:168+24 33", "0:192+384 32"}},
           {"the smaller values named go on to the minim cell, which then cannot fill the bar",
            ".D',<1TSR",
            3,
            {}},
           {"a sign of each kind, the first after a demisemiquaver rest",
            "U^<1\"N`CD'`C,<1N`C",
            3,
            {"0:0+24 r", "0:24+384 28~", "0:408+144 28~", "0:552+24 28~"}},
           {"a group after the smaller-values sign",
            ",<1\"YEFG:V",
            3,
            {"0:0+48 28", "0:48+48 29", "0:96+48 30", "0:144+48 31", "0:192+192 29", "0:384+192 r"}},
           {"the sign leaves the eighth cell after the demisemiquavers its own value",
            ".N,<1NOPQH",
            3,
            {"0:0+384 35", "0:384+24 35", "0:408+24 36", "0:432+24 37", "0:456+24 38", "0:480+96 39"}},
       }) {
    SCOPED_TRACE(c.name);
    BrailleMusicReader reader(true);
    std::string fault;
    const std::optional<test::ReadBar> bar = reader.read_bar(c.braille, c.crotchets * q, fault);
    if (c.expected.empty()) {
      EXPECT_FALSE(bar) << ::testing::PrintToString(bar ? described(*bar) : std::vector<std::string>{});
    } else {
      ASSERT_TRUE(bar) << fault;
      EXPECT_EQ(described(*bar), c.expected);
    }
  }

  // Every reading that fills the bar is counted, the signs heeded.
  for (const auto& [braille, counts] : std::vector<std::pair<std::string, std::vector<long>>>{
           {".D'TSR", {3}},
           {".D'TS^<1R", {1}},
           {".D',<1TSR", {0}},
           {".D',<1TS^<1R", {1}},
           {"\"RSTD'<>\"RSTD'", {3, 3}},
       }) {
    SCOPED_TRACE(braille);
    BrailleMusicReader reader(true);
    std::string fault;
    EXPECT_EQ(reader.count_readings(braille, 3 * q, fault), std::optional<std::vector<long>>(counts))
        << fault;
  }
}

TEST(BrailleMusicReader, FollowsTiesAcrossBarsAndFindsSlursAndLooseTies) {
  const int bar = 4 * kUnitsPerCrotchet;
  std::vector<std::string> faults;
  const std::vector<test::SoundingNote> notes =
      test::read_stave({"\"&`C+", "PU<K", " "}, {{bar}, {bar}, {bar}}, true, faults);
  EXPECT_EQ(faults, std::vector<std::string>{});
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].step, 30);
  EXPECT_EQ(notes[0].length, 6 * kUnitsPerCrotchet);  // E held into the second bar
  EXPECT_EQ(notes[1].step, 28);
  EXPECT_EQ(notes[1].length, 4 * kUnitsPerCrotchet);

  // G sharp and G struck together, tied into a chord holding G twice: the note whose sign names a
  // pitch continues that pitch, and the other the other pitch.
  for (const auto& [second_bar, g_length, g_sharp_length] :
       {std::tuple(R"((*"-`CHMU'<K)", 336, 240), std::tuple(R"(%(`C"-HMU'<K)", 240, 336)}) {
    SCOPED_TRACE(second_bar);
    faults.clear();
    std::vector<test::SoundingNote> held =
        test::read_stave({R"(U'%"\*"-.C)", second_bar}, {{bar}, {bar}}, true, faults);
    EXPECT_EQ(faults, std::vector<std::string>{});
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(std::tuple(held[0].key, held[0].start, held[0].length), std::tuple(67, 576L, long{g_length}));
    EXPECT_EQ(std::tuple(held[1].key, held[1].start, held[1].length),
              std::tuple(68, 576L, long{g_sharp_length}));
  }

  for (const auto& [name, bars] : std::vector<std::pair<const char*, std::vector<std::string>>>{
           {"a slur where a tie belongs", {"\"&+C", "PU<K"}},
           {"a tie to a note of another step", {"\"&`C+", "OU<K"}},
           {"no final bar line", {"\"&+", "PU"}},
           {"no sign telling which note of a chord holding its step twice goes on",
            {R"(U'%"\*"-.C)", R"(("-`CHMU'<K)"}},
       }) {
    SCOPED_TRACE(name);
    faults.clear();
    test::read_stave(bars, {{bar}, {bar}}, true, faults);
    EXPECT_FALSE(faults.empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Importing and reading back.

struct TimeChange {
  int bar;  // from 1
  int numerator;
  int power;  // of two, the denominator
};

// A file of one note track (notes in absolute ticks) under a conductor track of the time changes,
// the tempo and, unless it is C major, the key, all ending at `end`.
SmfFile piece_of(const std::vector<TrackNote>& notes, const std::vector<TimeChange>& times, uint32_t end,
                 uint32_t microseconds_per_crotchet = 500000, int key = 0) {
  SmfFile f(1, kQ);
  test::SmfTrack& conductor = f.track();
  if (key != 0) conductor.key_signature(0, key);
  uint32_t at = 0;
  uint32_t bar_start = 0;
  int bar = 1;
  int numerator = 4;
  int power = 2;
  for (const TimeChange& change : times) {
    bar_start += static_cast<uint32_t>(change.bar - bar) * kQ * 4 * numerator / (1u << power);
    bar = change.bar;
    numerator = change.numerator;
    power = change.power;
    conductor.time_signature(bar_start - at, numerator, power);
    at = bar_start;
  }
  conductor.tempo(0, microseconds_per_crotchet).end(end - at);
  test::write_notes(f.track(), notes, end);
  return f;
}

// The played notes of every note track of a file: note-ons paired with their note-offs (a second
// note-on of a sounding key ends it and begins the next; a note-off less than a sixty-fourth after
// that is the late one of the note before), those still sounding ending with their track.
std::vector<std::vector<TrackNote>> played_notes(const std::vector<uint8_t>& bytes) {
  const MidiFileRead read = read_midi_file(bytes);
  std::vector<std::vector<TrackNote>> tracks;
  for (size_t t = 1; t < read.file.Tracks.size(); ++t) {
    std::vector<TrackNote> notes;
    std::map<int, uint32_t> sounding;
    std::map<int, bool> late_off_owed;
    int64_t last = 0;
    for (const TrackEvent& e : read.file.Tracks[t].Events) {
      last = e.Track_Ticks;
      const bool on = e.Kind == TrackEventKind::NoteOn && e.Data2 > 0;
      const bool off =
          e.Kind == TrackEventKind::NoteOff || (e.Kind == TrackEventKind::NoteOn && e.Data2 == 0);
      if (!on && !off) continue;
      const auto found = sounding.find(e.Data1);
      bool& owed = late_off_owed[e.Data1];
      if (off && found != sounding.end() && owed &&
          (e.Track_Ticks - found->second) * 16 < read.file.Ticks_Per_Beat) {
        owed = false;
        continue;
      }
      owed = on && found != sounding.end() && e.Track_Ticks > found->second;
      if (found != sounding.end()) {
        notes.push_back({found->second, static_cast<uint32_t>(e.Track_Ticks), e.Data1});
        sounding.erase(found);
      }
      if (on) sounding[e.Data1] = static_cast<uint32_t>(e.Track_Ticks);
    }
    for (const auto& [key, from] : sounding) notes.push_back({from, static_cast<uint32_t>(last), key});
    tracks.push_back(std::move(notes));
  }
  return tracks;
}

// Seconds per tick at `tick`, by the tempo of its bar in the imported score's bar table.
double seconds_per_tick(const ScoreTables& score, double tick, double ticks_per_crotchet) {
  long long bar = 1;
  while (bar < score.Bar_Table.upper() && static_cast<double>(score.bar_record(bar).StartTick) <= tick) ++bar;
  const int tempo = score.bar_record(bar).Tempo;
  return 60.0 / ((tempo > 0 ? tempo : 120) * ticks_per_crotchet);
}

// A note played legato into the next note of its line is one line with it: a reader meets it
// ending where the next is struck. Notes struck within a sixty-fourth of a crotchet are struck
// together. A note struck under it that ends with it or before it (within a sixty-fourth) is no
// next note of its line: it is held over that one.
void end_legato_notes(std::vector<TrackNote>& notes, const ScoreTables& score, uint32_t ticks_per_crotchet) {
  std::vector<TrackNote> struck = notes;
  std::sort(struck.begin(), struck.end(), [](const TrackNote& a, const TrackNote& b) { return a.on < b.on; });
  const double together = ticks_per_crotchet / 16.0;
  for (TrackNote& n : notes) {
    const auto next_note = std::find_if(struck.begin(), struck.end(), [&](const TrackNote& m) {
      return m.on > n.on + together && (m.on >= *n.off || *m.off > *n.off + together);
    });
    if (next_note == struck.end() || next_note->on >= *n.off) continue;
    const uint32_t next = next_note->on;
    if (played_legato({.overlap = static_cast<double>(*n.off - next),
                       .struck_before = static_cast<double>(next - n.on),
                       .crotchet = static_cast<double>(ticks_per_crotchet),
                       .seconds_per_tick = seconds_per_tick(score, next, ticks_per_crotchet)}))
      n.off = next;
  }
}

// Imports the file, translates it and reads every stave back; the faults found, each naming its
// stave and bar. A played note must come back as one note (its ties followed) that a reader plays
// as its key, beginning and ending within half the import's shortest note of where it was played
// (ending where the next note is struck when played legato into it); a note shorter than a
// sixty-fourth of a crotchet may be left out; nothing else may come.
std::vector<std::string> read_back_faults(const std::string& name, const std::vector<uint8_t>& bytes) {
  batch::BatchSession session;
  std::ostringstream out;
  if (!test::run_on_midi_bytes(session, bytes, name, {"translate", "write-bars", "-"}, out))
    return {"the import or translation failed: " + out.str()};
  const ScoreTables& score = session.app().app.score;
  const double q = static_cast<double>(read_midi_file(bytes).file.Ticks_Per_Beat);
  const double units_per_tick = kUnitsPerCrotchet / q;
  const double grid = q / session.app().app.settings.Shortest_Note;
  const double tolerance = (grid / 2 + 1) * units_per_tick;

  const std::vector<test::BarFrame> frames = test::bar_frames(score);
  std::map<int, std::vector<std::string>> stave_bars = test::bars_by_stave(out.str());

  std::vector<std::string> faults;
  std::vector<std::vector<TrackNote>> played = played_notes(bytes);
  for (std::vector<TrackNote>& notes : played) end_legato_notes(notes, score, static_cast<uint32_t>(q));
  for (size_t s = 0; s < played.size(); ++s) {
    const std::string where = name + " stave " + std::to_string(s) + ": ";
    const int clef = score.event(0, static_cast<int>(s), 1, 1).Value;
    const bool down = clef == ClefCode::Treble || clef == ClefCode::Alto;
    std::vector<std::string> stave_faults;
    std::vector<test::SoundingNote> read =
        test::read_stave(stave_bars[static_cast<int>(s)], frames, down, stave_faults);
    for (const std::string& f : stave_faults) faults.push_back(where + f);
    // A reader takes the bar's one reading: a second would leave the rhythm in doubt.
    for (const std::string& f : test::bars_not_read_one_way(stave_bars[static_cast<int>(s)], frames, down))
      faults.push_back(where + f);
    std::vector<bool> used(read.size(), false);
    std::vector<bool> matched(played[s].size(), false);
    for (size_t k = 0; k < played[s].size(); ++k) {
      const TrackNote& n = played[s][k];
      const double on = n.on * units_per_tick;
      const double off = *n.off * units_per_tick;
      for (size_t i = 0; i < read.size() && !matched[k]; ++i) {
        const test::SoundingNote& r = read[i];
        if (used[i] || r.key != n.key || std::abs(r.start - on) > tolerance ||
            std::abs(r.start + r.length - off) > tolerance)
          continue;
        used[i] = matched[k] = true;
      }
    }
    for (size_t k = 0; k < played[s].size(); ++k) {
      const TrackNote& n = played[s][k];
      if (!matched[k] && *n.off - n.on >= q / 16) {
        std::ostringstream fault;
        fault << where << "key " << n.key << " from tick " << n.on << " to " << *n.off
              << " is not in the braille as one note of that length";
        faults.push_back(fault.str());
      }
    }
    for (size_t i = 0; i < read.size(); ++i)
      if (!used[i])
        faults.push_back(where + "a note of step " + std::to_string(read[i].step) + " at unit " +
                         std::to_string(read[i].start) + " that was not played");
  }
  return faults;
}

std::string braille_of(const std::string& name, const std::vector<uint8_t>& bytes) {
  batch::BatchSession session;
  std::ostringstream out;
  if (!test::run_on_midi_bytes(session, bytes, name, {"translate", "write-bars", "-"}, out))
    return "not imported: " + out.str();
  return out.str();
}

// The issue's own examples, each as a golden of the braille of its bars.
struct Golden {
  const char* name;
  std::vector<TrackNote> notes;
  TimeChange time;
  uint32_t end;
  std::vector<std::string> bars;
  int key = 0;  // sharps, or flats when below 0
};

TEST(ImportedBraille, KnownPiecesGiveTheirBraille) {
  for (const Golden& g : std::vector<Golden>{
           // The tie of the held E stands after the E, the chord's written note; the C is not tied.
           {"E held over a C semibreve",
            {{0, 2880, 64}, {0, 1920, 60}},
            {1, 4, 2},
            3840,
            {"\"&`C+ ", "PU<K  "}},
           // The tie stands after the interval of the held C.
           {"C held under an E semibreve",
            {{0, 1920, 64}, {0, 2880, 60}},
            {1, 4, 2},
            3840,
            {"\"&+`C ", "NU<K  "}},
           // Every note of the chord held: the chord tie.
           {"a chord held into the next bar",
            {{0, 2880, 64}, {0, 2880, 60}},
            {1, 4, 2},
            3840,
            {"\"&+.C ", "P+U<K  "}},
           // The quaver that enters under the held D is a part of its own, with rests around it.
           {"a quaver entering under a crotchet",
            {{0, 480, 74}, {240, 480, 72}, {480, 960, 71}},
            {1, 2, 2},
            960,
            {".:W<>X.DV<K  "}},
           {"three notes struck together, of three lengths",
            {{0, 480, 67}, {0, 960, 64}, {0, 1440, 60}},
            {1, 4, 2},
            1920,
            {"\"\\U'<>\"N'V<>\"PU<K  "}},
           // The note that ends 15 ticks early still ends with its chord.
           {"a chord whose third note ends early",
            {{0, 480, 60}, {0, 480, 64}, {0, 465, 67}, {480, 960, 69}},
            {1, 4, 2},
            1920,
            {"\"\\+9[U<K  "}},
           // 1.6 crotchets: a dotted crotchet tied to a demisemiquaver, then a dotted semiquaver rest.
           // The smaller-values sign: read as a minim, the demisemiquaver's cell would fill the bar
           // too, with the crotchet and its rest read as sixty-fourths.
           {"a length between written lengths",
            {{0, 768, 64}, {960, 1440, 62}},
            {1, 4, 2},
            1920,
            {"\"$'`C,<1PM'\":V<K  "}},
           {"a quaver played 230 ticks", {{0, 230, 64}, {480, 960, 62}}, {1, 2, 2}, 960, {"\"FX:<K  "}},
           // Each note held into the next by 15 % of its length, as keyboard players play legato:
           // one line of crotchets.
           {"crotchets played legato",
            {{0, 552, 60}, {480, 1032, 62}, {960, 1512, 64}, {1440, 1920, 65}},
            {1, 4, 2},
            1920,
            {"\"?:$]<K  "}},
           // A natural written where a sharpened note is tied into the bar holds to the bar's end,
           // as any sign does: the G after it needs none.
           {"a natural after a note tied in with a sharp",
            {{0, 480, 72},
             {480, 960, 72},
             {960, 1440, 72},
             {1680, 2160, 80},
             {2160, 2400, 79},
             {2400, 2640, 77},
             {2640, 2880, 79},
             {2880, 3840, 72}},
            {1, 4, 2},
            3840,
            {".???X%H`C ", "H*HGHN<K  "}},
           // A low track is a bass stave: its chords are written upwards from their lowest note,
           // whatever stave the preferences made first.
           {"chords of a bass stave",
            {{0, 480, 40}, {0, 480, 48}, {0, 480, 55}, {480, 960, 43}, {480, 960, 47}, {480, 960, 53}},
            {1, 4, 2},
            1920,
            {"^$0+\\+3U<K  "}},
           // A note held into the next by a quarter of its length or more sounds with it.
           {"a minim under which a crotchet enters on its second beat",
            {{0, 960, 60}, {480, 960, 64}, {960, 1920, 67}},
            {1, 4, 2},
            1920,
            {"\"NR<>V\"$U<K  "}},
           // A crotchet tied to the first note of a quaver triplet.
           {"a note tied into a triplet",
            {{0, 640, 72}, {640, 800, 74}, {800, 960, 76}},
            {1, 2, 2},
            960,
            {".?`C2DEF<K  "}},
           // Braille writes the parts of a bar one after the other and a sign holds only in its own
           // part: the F sharp of beat 3 writes its sharp again, though the lower part's F sharp
           // stands before it in print.
           {"a sharp in one part and the same note later in another",
            {{0, 480, 69}, {0, 960, 66}, {960, 1440, 66}},
            {1, 4, 2},
            1920,
            {"\"[V%]V<>%\"QU<K  "}},
           // An F natural struck where an F sharp is tied into the bar writes its natural, so that
           // a reader can tell which F the tie leads to.
           {"a natural struck where the same letter sharpened is tied into the bar",
            {{0, 1200, 66}, {960, 1920, 65}},
            {1, 2, 2},
            1920,
            {"%\"Q`C ", "GXV<>*\"Q<K  "}},
           // Semiquavers each held 40 ms into the next, as a pianist plays legato at a crotchet
           // to the half second: one line.
           {"semiquavers held 132 %",
            {{0, 158, 60}, {120, 278, 62}, {240, 398, 64}, {360, 480, 65}},
            {1, 4, 2},
            1920,
            {"\"YEFGU'<K  "}},
           // Three dotted demisemiquavers stand near the thirds of a semiquaver triplet, but take a
           // sixty-fourth more: written as played, the rests after them fill the bar. The dotted
           // minim rest takes the larger-values sign: read as a dotted demisemiquaver rest, it would
           // fill the bar too, with the first note read as a dotted minim.
           {"three dotted demisemiquavers",
            {{0, 90, 72}, {90, 180, 74}, {180, 270, 76}},
            {1, 4, 2},
            1920,
            {".N'O'P'M'V^<1U'<K  "}},
           // Cells of three value groups that fill the bar in many ways: each group's changes of
           // value signed from the first that leaves one reading.
           {"three dotted demisemiquavers from the middle of a beat",
            {{0, 480, 72}, {720, 810, 74}, {810, 900, 76}, {900, 990, 77}},
            {1, 4, 2},
            1920,
            {".?X,<1O'P'Q',<1VUMX^<1V<K  "}},
           // The last crotchet rest takes the larger-values sign: read as a sixty-fourth rest, the
           // bar would fill too with the first note read as a dotted minim and the minim as a
           // demisemiquaver.
           {"three dotted demisemiquavers and a dotted semiquaver in G major",
            {{0, 90, 55}, {90, 180, 57}, {180, 270, 59}, {270, 450, 60}, {480, 1440, 62}},
            {1, 4, 2},
            1920,
            {"_R'S'T'Y'VO^<1V<K  "},
            1},
           // A semiquaver triplet fills its half beat: still a triplet, the half after it, where
           // nothing is struck, a quaver rest; its notes take their own cells, as the rest's eighth
           // cell would read as a member of their group.
           {"a semiquaver triplet",
            {{0, 80, 72}, {80, 160, 74}, {160, 240, 76}},
            {1, 4, 2},
            1920,
            {"2.YZ&XU'<K  "}},
           // Notes struck at the bar line, where a note of the chord before is held over it, that
           // stop sounding with it make one chord with it, the held note tied into it.
           {"a chord struck at the bar line under a note held into it",
            {{0, 1920, 72}, {0, 1920, 76}, {0, 2880, 79}, {1920, 2880, 74}, {1920, 2880, 77}},
            {1, 4, 2},
            3840,
            {".(`C+9 ", "R/#U<K  "}},
           {"a chord struck at the bar line over a note held into it",
            {{0, 2880, 60}, {0, 1920, 64}, {0, 1920, 67}, {1920, 2880, 65}, {1920, 2880, 69}},
            {1, 4, 2},
            3840,
            {"\"(+9`C ", "S+0U<K  "}},
           {"a note struck at the bar line between two notes held into it",
            {{0, 2880, 76}, {0, 2880, 79}, {0, 1920, 72}, {1920, 2880, 74}},
            {1, 4, 2},
            3840,
            {".(`C+`C9 ", "R+#U<K  "}},
           {"a chord of a whole bar struck under a note held through it",
            {{0, 3840, 67}, {0, 1920, 72}, {0, 1920, 76}, {1920, 3840, 71}, {1920, 3840, 74}},
            {1, 4, 2},
            3840,
            {".&+0`C ", "Z+9<K  "}},
           {"a bass chord struck at the bar line over a note held into it",
            {{0, 2880, 43}, {0, 1920, 48}, {0, 1920, 52}, {1920, 2880, 47}, {1920, 2880, 50}},
            {1, 4, 2},
            3840,
            {"^(`C#0 ", "R+9U<K  "}},
           {"a chord struck at the bar line over an F sharp held into it in D major",
            {{0, 2880, 66}, {0, 1920, 62}, {1920, 2880, 69}, {1920, 2880, 74}},
            {1, 4, 2},
            3840,
            {"\"=`C+ ", ".O#0U<K  "},
            2},
           // A note struck at the bar line that stops before the held note is a part of its own.
           {"a shorter note struck at the bar line under a note held into it",
            {{0, 2880, 79}, {0, 1920, 72}, {0, 1920, 76}, {1920, 2400, 74}},
            {1, 4, 2},
            3840,
            {".(`C+9 ", "RU<>.:U'<K  "}},
           // The only part of bar 2 is the E tied on from the second part in accord: the A of bar 3,
           // a fifth below it in another octave, takes its mark, whatever the lowest part held.
           {"a note after a bar of one part tied on from a later part in accord",
            {{0, 1440, 66}, {480, 1440, 62}, {960, 2400, 76}, {2880, 3360, 69}},
            {1, 3, 2},
            4320,
            {"%\"Q'<>U.$`C<>V\"O ", ".PV ", "\"[U<K  "}},
       }) {
    SCOPED_TRACE(g.name);
    const std::vector<uint8_t> bytes = piece_of(g.notes, {g.time}, g.end, 500000, g.key).bytes();
    batch::BatchSession session;
    std::ostringstream out;
    ASSERT_TRUE(test::run_on_midi_bytes(session, bytes, "golden.mid", {"translate", "write-bars", "-"}, out))
        << out.str();
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> bars;
    for (size_t b = 0; b < g.bars.size() && std::getline(lines, line); ++b) bars.push_back(line);
    EXPECT_EQ(bars, g.bars);
    EXPECT_EQ(read_back_faults("golden.mid", bytes), std::vector<std::string>{});
  }
}

// A track that ends before the piece does has every bar to the piece's end, each filled with
// rests, whether the conductor track's length gives the bars or the note tracks make them.
TEST(ImportedBraille, ATrackThatEndsEarlyHasEveryBarOfThePiece) {
  for (const uint32_t conductor_end : {0u, 1920u}) {
    SCOPED_TRACE("conductor track ending at " + std::to_string(conductor_end));
    SmfFile f(1, kQ);
    f.track().time_signature(0, 4, 2).tempo(0, 500000).end(conductor_end);
    test::write_notes(f.track(), {{0, 1920, 72}}, 1920);
    test::write_notes(f.track(), {{0, 1920, 60}, {1920, 3840, 62}, {3840, 5760, 64}}, 5760);
    EXPECT_EQ(read_back_faults("early_end.mid", f.bytes()), std::vector<std::string>{});
  }
}

// The braille of stave 0's bars, each as "write-bars" writes it.
std::vector<std::string> first_stave_bars(const std::string& name, const std::vector<uint8_t>& bytes) {
  batch::BatchSession session;
  std::ostringstream out;
  if (!test::run_on_midi_bytes(session, bytes, name, {"translate", "write-bars", "-"}, out))
    return {"not translated: " + out.str()};
  return test::bars_by_stave(out.str())[0];
}

// A one-bar piece in 4/4 and a key, and the braille of its bar.
struct BarCase {
  const char* name;
  int key;
  std::vector<TrackNote> notes;
  std::string bar;
};

// Each piece gives the braille of its bar, and, unless it holds keys below C0 (which braille writes
// in the lowest octave it has), reads back as played.
void expect_bars(const std::vector<BarCase>& cases, bool reads_back = true) {
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = piece_of(c.notes, {{1, 4, 2}}, 1920, 500000, c.key).bytes();
    const std::vector<std::string> bars = first_stave_bars("bar.mid", bytes);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0], c.bar);
    if (reads_back) {
      EXPECT_EQ(read_back_faults("bar.mid", bytes), std::vector<std::string>{});
    }
  }
}

// A keyboard player holds each note of a line a little into the next: a few tens of milliseconds
// at any speed, so that short notes overlap by a third of their time or more, and a little more
// between slow notes. That is one line, each note ending where the next is struck. An inner voice
// or a note held by the pedal sounds on for longer: it is a part of its own.
TEST(ImportedBraille, ANoteHeldBrieflyIntoTheNextIsOneLineWithIt) {
  struct LegatoCase {
    const char* name;
    uint32_t microseconds_per_crotchet;
    std::vector<TrackNote> notes;  // in two 4/4 bars
    bool one_line;
  };
  const std::vector<TrackNote> semiquavers_held_132{
      {0, 158, 60}, {120, 278, 62}, {240, 398, 64}, {360, 480, 65}};
  const std::vector<TrackNote> semiquavers_held_150{
      {0, 180, 60}, {120, 300, 62}, {240, 420, 64}, {360, 480, 65}};
  const std::vector<TrackNote> demisemiquavers_held_160{
      {0, 96, 72}, {60, 156, 74}, {120, 216, 76}, {180, 276, 77}, {240, 480, 79}};
  const std::vector<TrackNote> quavers_held_150{
      {0, 360, 67}, {240, 600, 65}, {480, 840, 64}, {720, 1080, 62}, {960, 1920, 60}};
  const std::vector<TrackNote> crotchets_held_120{
      {0, 576, 60}, {480, 1056, 62}, {960, 1536, 64}, {1440, 1920, 65}};
  for (const LegatoCase& c : std::vector<LegatoCase>{
           // 38 ticks: 40 ms at a crotchet to the half second.
           {"semiquavers held 132 %, fast", 500000, semiquavers_held_132, true},
           // 60 ticks: 62 ms at a crotchet to the half second, 125 ms at one to the second.
           {"semiquavers held 150 %, fast", 500000, semiquavers_held_150, true},
           {"semiquavers held 150 %, slow", 1000000, semiquavers_held_150, false},
           // 36 ticks: 38 ms.
           {"demisemiquavers held 160 %", 500000, demisemiquavers_held_160, true},
           // 120 ticks: 75 ms at 200 crotchets a minute, 125 ms at 120.
           {"quavers held 150 %, fast", 300000, quavers_held_150, true},
           {"quavers held 150 %, slow", 500000, quavers_held_150, false},
           // 96 ticks: a fifth of the crotchet's time, slow legato at any speed (200 ms at 60
           // crotchets a minute).
           {"crotchets held 120 %, slow", 1000000, crotchets_held_120, true},
           {"crotchets held 120 %, fast", 400000, crotchets_held_120, true},
           // The bass held under the melody struck with it and after it.
           {"a bass minim under semiquavers, fast",
            300000,
            {{0, 960, 48}, {0, 120, 72}, {120, 240, 74}, {240, 360, 76}, {360, 480, 77}, {480, 1920, 79}},
            false},
           // Each note of a broken chord held by the pedal to the bar's end.
           {"a broken chord held by the pedal",
            500000,
            {{0, 1920, 48}, {480, 1920, 55}, {960, 1920, 64}, {1440, 1920, 67}},
            false},
           // A long note sounding on for a crotchet is a voice, though that is less than a fifth
           // of its length.
           {"five and a half crotchets held a crotchet into the next",
            500000,
            {{0, 2640, 60}, {2160, 3840, 64}},
            false},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes =
        piece_of(c.notes, {{1, 4, 2}}, 3840, c.microseconds_per_crotchet).bytes();
    const std::vector<std::string> bars = test::bars_by_stave(braille_of("legato.mid", bytes))[0];
    ASSERT_GE(bars.size(), 2u);
    const std::string braille = bars[0] + bars[1];
    EXPECT_EQ(braille.find("<>") == std::string::npos, c.one_line) << braille;
    EXPECT_EQ(read_back_faults("legato.mid", bytes), std::vector<std::string>{});
  }
}

// A key below C0 is named by its own entry of the note-name table, letter, sign and octave, not by
// the note before it; braille has no octave below the one of the doubled first-octave sign, so it is
// written with that sign. The lowest key of all, C-1, is a note like any other: the octave of the
// note after it is reckoned from it.
TEST(ImportedBraille, KeysBelowTheLowestOctaveKeepTheirOwnNames) {
  expect_bars(
      {
          {"D sharp", 0, {{0, 480, 60}, {480, 960, 3}, {960, 1920, 64}}, "\"?%@@:\"P<K  "},
          {"F sharp", 0, {{0, 480, 60}, {480, 960, 6}, {960, 1920, 64}}, "\"?%@@]\"P<K  "},
          {"A", 0, {{0, 480, 60}, {480, 960, 9}, {960, 1920, 64}}, "\"?@@[\"P<K  "},
          {"C, a leap of more than an octave up from it",
           0,
           {{0, 480, 60}, {480, 960, 0}, {960, 1920, 64}},
           "\"?@@?\"P<K  "},
          {"C, a sixth up from it", 0, {{0, 480, 0}, {480, 960, 9}, {960, 1920, 64}}, "@@?@@[\"P<K  "},
          {"C, a third up from it and a sixth on",
           0,
           {{0, 480, 0}, {480, 960, 4}, {960, 1920, 12}},
           "@@?$@@N<K  "},
      },
      false);
}

// A chord's intervals are counted on the lines and spaces its notes are written on: an octave is an
// octave whatever accidental either note carries, against the key or restoring it; an interval
// more than an octave from the chord's note before it takes its octave mark. In a treble stave they
// go downwards from the highest note, in a bass stave upwards from the lowest; a chord of a part of
// its own is counted alike.
TEST(ImportedBraille, ChordIntervalsAreCountedOnTheLinesAndSpacesOfTheirNotes) {
  expect_bars({
      {"B natural over B flat, F major", -1, {{0, 1920, 58}, {0, 1920, 71}}, "*\")-<K  "},
      {"B flat restored over B flat after a B natural, F major",
       -1,
       {{0, 480, 71}, {480, 1440, 58}, {480, 1440, 70}},
       "*\"W<T-V<K  "},
      {"F sharp restored under F sharp after an F natural, G major",
       1,
       {{0, 480, 65}, {480, 1440, 66}, {480, 1440, 78}},
       "*\"].Q%-V<K  "},
      {"E natural over E flat, E flat major",
       -3,
       {{0, 480, 63}, {480, 1440, 76}, {480, 1440, 63}},
       "\"$*.P-V<K  "},
      {"F sharp restored an octave under F sharp, a third between, G major",
       1,
       {{0, 480, 65}, {480, 1440, 78}, {480, 1440, 74}, {480, 1440, 66}},
       "*\"].Q+%-V<K  "},
      {"F natural under F sharp, a unison, G major", 1, {{0, 1920, 66}, {0, 1920, 65}}, "\"=*\"-<K  "},
      {"B flat under B natural, then B flat an octave lower, F major",
       -1,
       {{0, 1920, 71}, {0, 1920, 70}, {0, 1920, 58}},
       "*\")<\"-_-<K  "},
      {"F natural two octaves under F sharp, G major", 1, {{0, 1920, 78}, {0, 1920, 53}}, ".=*_-<K  "},
      {"B natural a tenth under D, F major", -1, {{0, 1920, 74}, {0, 1920, 59}}, ".Z*_+<K  "},
      {"F sharp in a part of its own under a held B, G major",
       1,
       {{0, 1920, 83}, {240, 480, 65}, {480, 1440, 66}, {480, 1440, 78}},
       ".)<>X*\"G.Q%-V<K  "},
      {"B natural over B flat in a part of its own under minims, F major",
       -1,
       {{0, 960, 83}, {960, 1920, 81}, {480, 1440, 58}, {480, 1440, 71}},
       "*.TS<>V*\"T-V<K  "},
      {"B natural over B flat in a bass stave, F major", -1, {{0, 1920, 46}, {0, 1920, 59}}, "^)*-<K  "},
      {"F sharp restored an octave over F sharp in a bass stave, G major",
       1,
       {{0, 480, 41}, {480, 1440, 42}, {480, 1440, 54}},
       "*^]%Q-V<K  "},
      {"B natural and D over B flat in a bass stave, F major",
       -1,
       {{0, 1920, 46}, {0, 1920, 59}, {0, 1920, 62}},
       "^)*-+<K  "},
  });
}

// A bar that opens a braille line is translated again with its first note's octave mark: its chord
// is counted alike. Twelve bars of B natural over B flat in F major: every bar writes the octave,
// and at least one line after the first begins with the octave mark.
TEST(ImportedBraille, AChordOpeningABrailleLineIsCountedAlike) {
  std::vector<TrackNote> notes;
  for (uint32_t bar = 0; bar < 12; ++bar) {
    notes.push_back({bar * 1920, bar * 1920 + 1920, 58});
    notes.push_back({bar * 1920, bar * 1920 + 1920, 71});
  }
  batch::BatchSession session;
  std::ostringstream out;
  ASSERT_TRUE(test::run_on_midi_bytes(session, piece_of(notes, {{1, 4, 2}}, 12 * 1920, 500000, -1).bytes(),
                                      "lines.mid", {"translate"}, out))
      << out.str();
  std::istringstream document(session.app().app.braille_window.braille_box.text());
  int bars = 0;
  int lines_opened_with_the_mark = 0;
  for (std::string line; std::getline(document, line);) {
    std::istringstream cells(line);
    bool first = true;
    for (std::string bar; cells >> bar; first = false) {
      if (bar.starts_with("<#")) continue;  // the time signature of the heading
      if (bar.ends_with("<K")) bar.resize(bar.size() - 2);
      EXPECT_TRUE(bar == "*\")-" || bar == "*)-") << line;
      ++bars;
      if (first && bars > 1 && bar == "*\")-") ++lines_opened_with_the_mark;
    }
  }
  EXPECT_EQ(bars, 12);
  EXPECT_GE(lines_opened_with_the_mark, 1);
}

// A run of chords that share an interval writes it twice at the first chord and once at the last,
// and leaves it out of the chords between only where a reader can place it one way: next to the
// written note, before every interval the chord writes (those left out together in the order of
// their numbers), with the written interval after it, if any, of a larger number. Elsewhere the
// chord writes it. Treble staves write their chords downwards, bass staves upwards; each piece
// reads back at pitch and onset, and where given, its staves' first bars are as written here.
TEST(ImportedBraille, ADoubledIntervalIsLeftOutOnlyWhereAReaderPlacesItOneWay) {
  auto chords = [](std::initializer_list<std::vector<int>> keys, uint32_t length) {
    std::vector<TrackNote> notes;
    uint32_t at = 0;
    for (const std::vector<int>& chord : keys) {
      for (const int key : chord) notes.push_back({at, at + length, key});
      at += length;
    }
    return notes;
  };
  auto four = [&](const std::vector<int>& chord) { return chords({chord, chord, chord, chord}, kQ); };
  struct DoublingCase {
    const char* name;
    int key;  // sharps, or flats when below 0
    std::vector<TrackNote> right;
    std::vector<TrackNote> left;    // a bass stave of its own, when there is one
    std::vector<std::string> bars;  // the first bar of each stave, when given
  };
  const std::vector<int> c_g_e{72, 67, 64};
  const std::vector<int> e_g_c{76, 67, 60};
  for (const DoublingCase& c : std::vector<DoublingCase>{
           // The fifth under a seventh and a ninth lies beyond the ninth's note: left out, it
           // would be read next to the written note, an octave too high.
           {"a fifth under a seventh and a ninth", 0, four({81, 71, 67, 62}), {}, {".[3/9[3/9[3/9[3/9<K  "}},
           {"a fifth under a seventh and a ninth, from F", 0, four({77, 67, 64, 57}), {}, {}},
           {"a fifth under a seventh and a ninth, from G", 0, four({79, 69, 65, 60}), {}, {}},
           {"a fifth under a seventh and a ninth, G major", 1, four({76, 66, 62, 57}), {}, {}},
           {"a fifth under a seventh and a ninth, E flat major", -3, four({82, 72, 68, 63}), {}, {}},
           {"a fifth over a seventh and a ninth, upwards in the left hand",
            0,
            four({81}),
            four({38, 48, 52, 57}),
            {".[[[[<K  ", "^:3/9:3/9:3/9:3/9<K  "}},
           {"the same chords in both hands", 2, four({81, 71, 67, 62}), four({38, 48, 52, 57}), {}},
           // The fifth would be read beyond the fourth or the third written before it by one
           // reader, next to the written note by another.
           {"a fifth under a third or a fourth",
            0,
            chords({{72, 69, 65}, {72, 67, 65}, {72, 69, 65}, {72, 67, 65}}, kQ),
            {},
            {".?+9?#9?+9?#9<K  "}},
           {"a sixth over a third or a fourth, upwards",
            0,
            four({76}),
            chords({{48, 52, 57}, {48, 53, 57}, {48, 52, 57}, {48, 53, 57}}, kQ),
            {".$$$$<K  ", "_?+0?#0?+0?#0<K  "}},
           {"two chords and two with a tenth below the sixth",
            0,
            chords({c_g_e, c_g_e, e_g_c, e_g_c}, kQ),
            {},
            {".?#0?#0$0+$0+<K  "}},
           // The fourth runs on; the sixth under it is written where the fourth is.
           {"the sixth doubled over five chords, kept where a tenth follows it",
            0,
            chords({c_g_e, c_g_e, c_g_e, c_g_e, c_g_e, e_g_c, c_g_e, c_g_e}, kQ / 2),
            {},
            {".D##00DDDD#0F0+D#0D#0<K  "}},
           {"upwards in a bass stave",
            0,
            chords({{48, 52, 57}, {48, 52, 57}, {48, 57, 64}, {48, 57, 64}}, kQ),
            {},
            {"_?+0?+0?0+?0+<K  "}},
           // A third next to the written note with a ninth after it: the ninth, reckoned from the
           // third, lies beyond the octave.
           {"a third with a ninth after it", 0, four({72, 69, 59}), {}, {".?+/?+/?+/?+/<K  "}},
           // Where nothing stands between the written note and the interval left out, and what
           // follows it lies within the octave, the doubling stays.
           {"thirds in both hands", -1, four({77, 74}), four({41, 45}), {".]++]]]+<K  ", "^]++]]]+<K  "}},
           {"triads in both hands",
            0,
            four({79, 76, 72}),
            four({36, 40, 43}),
            {".\\++99\\\\\\+9<K  ", "^?++99???+9<K  "}},
           {"a fifth and a sixth over a marked interval",
            0,
            four({72, 65, 64, 45}),
            four({36, 43, 45, 59}),
            {}},
           {"four-note chords, A major", 3, four({81, 76, 73, 69}), four({45, 49, 52, 57}), {}},
       }) {
    SCOPED_TRACE(c.name);
    SmfFile f = piece_of(c.right, {{1, 4, 2}}, 1920, 500000, c.key);
    if (!c.left.empty()) test::write_notes(f.track(), c.left, 1920);
    const std::vector<uint8_t> bytes = f.bytes();
    EXPECT_EQ(read_back_faults("doubled.mid", bytes), std::vector<std::string>{});
    if (c.bars.empty()) continue;
    const std::map<int, std::vector<std::string>> staves =
        test::bars_by_stave(braille_of("doubled.mid", bytes));
    for (size_t s = 0; s < c.bars.size(); ++s) {
      ASSERT_TRUE(staves.contains(static_cast<int>(s)) && !staves.at(static_cast<int>(s)).empty());
      EXPECT_EQ(staves.at(static_cast<int>(s))[0], c.bars[s]) << "stave " << s;
    }
  }
}

// The bars of a piece are the bars of its music: those of the conductor track's length, the bar in
// which its last note is struck, and the bar in which its last note stops sounding. A note held on
// into a bar nothing else reaches is whole, however early the conductor track ends (a file written
// by music21 ends it at once); an end of a note track after its notes adds no bar.
TEST(ImportedBraille, ThePieceEndsWithTheBarsOfItsMusic) {
  struct EndCase {
    const char* name;
    uint32_t conductor_end;
    std::vector<TrackNote> notes;  // in 4/4
    uint32_t track_end;
    std::vector<std::string> bars;  // to the final bar line
  };
  for (const EndCase& c : std::vector<EndCase>{
           {"the last note held past the bar line",
            0,
            {{0, 1440, 60}, {1440, 2200, 62}},
            2200,
            {"\"N':`C ", "E`C:M'VU'<K  "}},
           {"the last note held past the conductor's end",
            1920,
            {{0, 1440, 60}, {1440, 2200, 62}},
            2200,
            {"\"N':`C ", "E`C:M'VU'<K  "}},
           {"a minim held past a conductor's end in its first crotchet",
            480,
            {{0, 960, 72}, {960, 2880, 74}},
            3000,
            {".NO`C ", "OU<K  "}},
           {"the end of the track a crotchet after the last note", 0, {{0, 1920, 60}}, 2400, {"\"Y<K  "}},
           {"the end of the track a bar after the last note", 0, {{0, 1920, 60}}, 3840, {"\"Y<K  "}},
           // What the file fills to the bar's end stays: a held note, a bar of the conductor.
           {"a note held to the end of the next bar", 0, {{0, 3840, 60}}, 3840, {"\"Y`C ", "Y<K  "}},
           {"a note held to the end of the conductor's second bar",
            3840,
            {{0, 2880, 60}},
            2880,
            {"\"Y`C ", "NU<K  "}},
           {"the conductor's silent last bar", 3840, {{0, 1920, 60}}, 1920, {"\"Y ", "M<K  "}},
           {"a note struck in the last bar", 0, {{0, 1920, 60}, {1920, 2400, 62}}, 2400, {"\"Y ", ":U'<K  "}},
       }) {
    SCOPED_TRACE(c.name);
    SmfFile f(1, kQ);
    f.track().time_signature(0, 4, 2).tempo(0, 500000).end(c.conductor_end);
    test::write_notes(f.track(), c.notes, c.track_end);
    batch::BatchSession session;
    std::ostringstream out;
    ASSERT_TRUE(test::run_on_midi_bytes(session, f.bytes(), "end.mid", {"translate", "write-bars", "-"}, out))
        << out.str();
    const std::vector<std::string> written = test::bars_by_stave(out.str())[0];
    std::vector<std::string> bars;
    for (const std::string& bar : written) {
      bars.push_back(bar);
      if (bar.find("<K") != std::string::npos) break;
    }
    EXPECT_EQ(bars, c.bars);
    EXPECT_EQ(read_back_faults("end.mid", f.bytes()), std::vector<std::string>{});
  }
}

// The MIDI tab's Shortest Note is the shortest note the import writes: no note or rest is written
// shorter, and no triplet is made of notes shorter than it. A coarser option never makes triplets
// of notes the finest grid writes plainly.
TEST(ImportedBraille, NothingIsWrittenShorterThanTheShortestNote) {
  struct ShortestCase {
    const char* name;
    std::vector<TrackNote> notes;  // in one 4/4 bar
    int shortest;                  // notes per crotchet
    bool triplets;                 // whether the bar holds triplets
  };
  const std::vector<TrackNote> held_short{{0, 384, 60}, {480, 864, 62}, {960, 1344, 64}, {1440, 1824, 65}};
  const std::vector<TrackNote> semiquavers{{0, 120, 60},   {120, 240, 62}, {240, 360, 64},
                                           {360, 480, 65}, {480, 960, 67}, {960, 1920, 67}};
  const std::vector<TrackNote> quaver_triplets{
      {0, 160, 60}, {160, 320, 62}, {320, 480, 64}, {480, 960, 65}, {960, 1920, 67}};
  const std::vector<TrackNote> semiquaver_triplets{{0, 80, 60},    {80, 160, 62},  {160, 240, 64},
                                                   {240, 480, 65}, {480, 960, 67}, {960, 1920, 67}};
  const std::vector<TrackNote> crotchet_triplets{
      {0, 320, 60}, {320, 640, 62}, {640, 960, 64}, {960, 1920, 65}};
  // Let go five sixths of the way and a little later, on or near a semiquaver triplet's division.
  const std::vector<TrackNote> held_five_sixths{
      {0, 400, 60}, {480, 880, 62}, {960, 1360, 64}, {1440, 1840, 65}};
  const std::vector<TrackNote> held_little_longer{
      {0, 408, 60}, {480, 892, 62}, {960, 1380, 64}, {1440, 1870, 65}};
  for (const ShortestCase& c : std::vector<ShortestCase>{
           {"crotchets held four fifths, quavers", held_short, 2, false},
           {"crotchets held four fifths, semiquavers", held_short, 4, false},
           {"four semiquavers, quavers", semiquavers, 2, false},
           {"four semiquavers, semiquavers", semiquavers, 4, false},
           {"quaver triplets, quavers", quaver_triplets, 2, false},
           {"quaver triplets, semiquavers", quaver_triplets, 4, true},
           {"semiquaver triplets, semiquavers", semiquaver_triplets, 4, false},
           {"semiquaver triplets, demisemiquavers", semiquaver_triplets, 8, true},
           {"crotchet triplets, quavers", crotchet_triplets, 2, true},
           // Where a note is let go tells no triplet: only notes struck on a triplet's divisions do.
           {"crotchets held five sixths, sixty-fourths", held_five_sixths, 16, false},
           {"crotchets held five sixths, thirty-seconds", held_five_sixths, 8, false},
           {"crotchets held 85 to 90 %, sixty-fourths", held_little_longer, 16, false},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = piece_of(c.notes, {{1, 4, 2}}, 1920).bytes();
    batch::BatchSession session;
    std::ostringstream out;
    ASSERT_TRUE(session.run({"midi-shortest", std::to_string(c.shortest)}, out, out)) << out.str();
    ASSERT_TRUE(
        test::run_on_midi_bytes(session, bytes, "shortest.mid", {"translate", "write-bars", "-"}, out))
        << out.str();
    const std::vector<std::string> bars = test::bars_by_stave(out.str())[0];
    ASSERT_FALSE(bars.empty());
    BrailleMusicReader reader(true);
    std::string fault;
    const std::optional<test::ReadBar> bar = reader.read_bar(bars[0], 4 * kUnitsPerCrotchet, fault);
    ASSERT_TRUE(bar) << bars[0] << ": " << fault;
    const int shortest = kUnitsPerCrotchet / c.shortest;
    bool triplets = false;
    for (const std::vector<test::ReadNote>& part : bar->parts)
      for (const test::ReadNote& n : part) {
        EXPECT_GE(n.length, shortest) << bars[0];
        // Plain lengths are multiples of three units, down to the sixty-fourth (12); triplets not.
        triplets = triplets || n.length % 3 != 0;
      }
    EXPECT_EQ(triplets, c.triplets) << bars[0];
  }
}

// A note held over a bar line where the key signature changes stands on the same line or space on
// both sides, though the new key may write its key number another way, or name it by another
// letter: it is tied, not slurred, alone or with the rest of its chord.
TEST(ImportedBraille, AHeldNoteStaysTiedWhereTheKeyChanges) {
  struct KeyChangeCase {
    const char* name;
    int from_key;
    int to_key;
    std::vector<TrackNote> notes;  // in 2/4, the key changing at the second bar (tick 960)
  };
  for (const KeyChangeCase& c : std::vector<KeyChangeCase>{
           {"F sharp held into D major", 0, 2, {{0, 480, 72}, {480, 1440, 66}, {1440, 1920, 72}}},
           {"G sharp held into A major", 0, 3, {{0, 480, 72}, {480, 1440, 68}, {1440, 1920, 72}}},
           {"F sharp of D major held into C major", 2, 0, {{0, 480, 72}, {480, 1440, 66}, {1440, 1920, 72}}},
           {"D sharp of E major held into F major", 4, -1, {{0, 480, 72}, {480, 1440, 63}, {1440, 1920, 72}}},
           {"F held into G major", 0, 1, {{0, 480, 72}, {480, 1440, 65}, {1440, 1920, 72}}},
           // The new key names the key number by another letter: the held note keeps its own.
           {"A sharp held into F major", 0, -1, {{0, 480, 72}, {480, 1440, 70}, {1440, 1920, 72}}},
           {"B flat of B flat major held into C major",
            -2,
            0,
            {{0, 480, 72}, {480, 1440, 70}, {1440, 1920, 72}}},
           {"G sharp held into E flat major", 0, -3, {{0, 480, 72}, {480, 1440, 68}, {1440, 1920, 72}}},
           {"A flat of E flat major held into D major",
            -3,
            2,
            {{0, 480, 72}, {480, 1440, 68}, {1440, 1920, 72}}},
           {"a chord with an F sharp held into D major",
            0,
            2,
            {{0, 480, 72}, {480, 1440, 71}, {480, 1440, 66}, {1440, 1920, 71}}},
           {"a chord with a D sharp held from E major into F major",
            4,
            -1,
            {{0, 480, 71}, {480, 1440, 67}, {480, 1440, 63}, {1440, 1920, 67}}},
       }) {
    SCOPED_TRACE(c.name);
    SmfFile f(1, kQ);
    f.track()
        .time_signature(0, 2, 2)
        .key_signature(0, c.from_key)
        .key_signature(2 * kQ, c.to_key)
        .end(2 * kQ);
    test::write_notes(f.track(), c.notes, 4 * kQ);
    EXPECT_EQ(read_back_faults("key_change.mid", f.bytes()), std::vector<std::string>{});
  }
}

// In keys of six and seven flats the key number of B is written C flat, a line above B: its octave
// mark and the intervals measured from it or to it go by the C it is written as.
TEST(ImportedBraille, CFlatIsReckonedFromTheLineItIsWrittenOn) {
  struct FlatKeyCase {
    const char* name;
    int key;
    std::vector<TrackNote> notes;  // in 2/4
  };
  for (const FlatKeyCase& c : std::vector<FlatKeyCase>{
           {"G flat up to C flat, a fourth into the next octave", -6, {{0, 480, 66}, {480, 960, 71}}},
           {"F flat up to C flat", -7, {{0, 480, 64}, {480, 960, 71}}},
           {"C flat down to G flat, a fifth", -6, {{0, 480, 71}, {480, 960, 66}, {960, 1920, 71}}},
           {"a natural G under C flat, a fourth", -6, {{0, 480, 66}, {480, 960, 71}, {480, 960, 67}}},
           {"C flat under a high E flat", -6, {{0, 960, 75}, {0, 960, 71}, {960, 1920, 63}}},
       }) {
    SCOPED_TRACE(c.name);
    SmfFile f(1, kQ);
    f.track().time_signature(0, 2, 2).key_signature(0, c.key).end(4 * kQ);
    test::write_notes(f.track(), c.notes, 4 * kQ);
    EXPECT_EQ(read_back_faults("flat_key.mid", f.bytes()), std::vector<std::string>{});
  }
}

// A chord that holds one line twice, both notes tied into it from two pitches and one going on:
// nothing but the sign of the one that goes on, written where its tie lands, tells a reader which of
// the two still sounds. A chord whose two notes both go on, or both end, needs none.
TEST(ImportedBraille, AChordHoldingALineTwiceTiedIntoSaysWhichNoteGoesOn) {
  struct Case {
    const char* name;
    int key;
    std::vector<std::vector<TrackNote>> tracks;  // 4/4, each a stave
    uint32_t end;
    int stave;
    std::vector<std::string> bars;  // the stave's bars from the second on
  };
  const Case cases[] = {
      {"G and G sharp among three parts, G going on",
       0,
       {{{1200, 2280, 67}, {1320, 2520, 79}, {1560, 2520, 49}, {1680, 2040, 68}}},
       3840,
       0,
       {R"("(*"-`CHMU'<>.\`C(MXU<>_?`CYMXU<K  )"}},
      {"G and G sharp struck together, G going on",
       0,
       {{{1440, 2280, 67}, {1440, 2040, 68}}},
       3840,
       0,
       {R"((*"-`CHMU'<K  )"}},
      {"G and G sharp struck together, G sharp going on",
       0,
       {{{1440, 2040, 67}, {1440, 2280, 68}}},
       3840,
       0,
       {R"(%(`C"-HMU'<K  )"}},
      {"a G struck after them takes its own natural",
       0,
       {{{1440, 2040, 67}, {1440, 2280, 68}, {2400, 2880, 67}}},
       3840,
       0,
       {R"(%(`C"-HM*"\U<K  )"}},
      {"A and A flat in four flats, A going on",
       -4,
       {{{1440, 2280, 69}, {1440, 2040, 68}}},
       3840,
       0,
       {R"(*!`C"-IMU'<K  )"}},
      {"A and A flat in four flats, A flat going on",
       -4,
       {{{1440, 2040, 69}, {1440, 2280, 68}}},
       3840,
       0,
       {R"(!<"-`CIMU'<K  )"}},
      {"B and B flat in one flat, B flat going on",
       -1,
       {{{1440, 2040, 71}, {1440, 2280, 70}}},
       3840,
       0,
       {R"()<"-`CJMU'<K  )"}},
      {"F sharp and F in two sharps, F going on",
       2,
       {{{1440, 2040, 66}, {1440, 2280, 65}}},
       3840,
       0,
       {R"(=*"-`CGMU'<K  )"}},
      // Both are held through the second bar, which needs no sign; they part in the third.
      {"held over two bar lines",
       0,
       {{{1440, 4200, 67}, {1440, 4080, 68}}},
       5760,
       0,
       {R"(("-.C )", R"(H*"-`C(MU'<K  )"}},
      {"G sharp held on over the next bar line",
       0,
       {{{1440, 2280, 67}, {1440, 4200, 68}}},
       5760,
       0,
       {R"(%H'`C"-R'`C(`C )", "H'MU'<K  "}},
      {"in the bass of two staves",
       0,
       {{{0, 3840, 72}}, {{1440, 2280, 43}, {1440, 2040, 44}}},
       3840,
       1,
       {R"((*^-`CHMU'<K  )"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmfFile f(1, kQ);
    test::SmfTrack& conductor = f.track();
    if (c.key != 0) conductor.key_signature(0, c.key);
    conductor.time_signature(0, 4, 2).tempo(0, 500000).end(c.end);
    for (const std::vector<TrackNote>& notes : c.tracks) test::write_notes(f.track(), notes, c.end);
    const std::vector<uint8_t> bytes = f.bytes();
    std::vector<std::string> bars = test::bars_by_stave(braille_of("doubled_line.mid", bytes))[c.stave];
    ASSERT_GT(bars.size(), c.bars.size());
    EXPECT_EQ(std::vector<std::string>(bars.begin() + 1, bars.begin() + 1 + static_cast<long>(c.bars.size())),
              c.bars);
    EXPECT_EQ(read_back_faults("doubled_line.mid", bytes), std::vector<std::string>{});
  }
}

// Random pieces: lines of notes over several time signatures, overlapping each other, chords some of
// whose notes are held, beats in triplets with notes tied into them, runs of short notes and chords
// (semiquavers, triplet quavers, triplet semiquavers), times played off the grid. Lines struck together make
// chords that may hold one letter twice: an octave or more apart, or on one line with two signs. Some
// end with a bar whose only part is a note tied on from a later part in accord, then a note that
// needs an octave mark.
class RandomPiece {
 public:
  explicit RandomPiece(unsigned seed) : random_(seed) {}

  std::vector<uint8_t> bytes() {
    const std::vector<TimeChange> metres = pick_metres();
    std::vector<uint32_t> points = grid_points(metres);
    const uint32_t end = points.back();
    // A note begins and ends inside a quaver of triplet semiquavers only in a run, which strikes
    // every one of its times: the import tells triplets by where notes are struck.
    auto plain = [&](size_t at) {
      while (at + 1 < points.size() && in_triplet_[at]) ++at;
      return std::min(at, points.size() - 1);
    };
    std::vector<TrackNote> notes;
    const int lines = between(1, 3);
    std::map<int, uint32_t> busy;  // key -> tick it is free from
    for (int line = 0; line < lines; ++line) {
      const int low = 72 - 12 * line;
      size_t at = plain(static_cast<size_t>(between(0, 3)));
      while (at + 1 < points.size()) {
        const size_t to = plain(at + static_cast<size_t>(between(1, 8)));
        if (chance(0.25)) {  // silence
          at = to;
          continue;
        }
        if (chance(0.15)) {  // a run of notes and chords of one division each
          const size_t end_of_run = plain(at + static_cast<size_t>(between(3, 6)));
          for (; at < end_of_run; ++at) strike(notes, busy, points[at], points[at + 1], low);
          continue;
        }
        const int chord = chance(0.3) ? between(2, 3) : 1;
        int key = low + between(0, chord > 1 ? 4 : 11);
        for (int k = 0; k < chord; ++k) {
          // Chord notes a third or a fourth apart.
          if (k > 0) key += between(3, 5);
          // A note of a chord may be held beyond the others.
          const size_t until = k > 0 && chance(0.3) ? plain(to + static_cast<size_t>(between(1, 6))) : to;
          if (busy[key] > points[at]) continue;
          notes.push_back({points[at], points[until], key});
          busy[key] = points[until];
        }
        at = to;
      }
    }
    jitter(notes, end);
    std::vector<TimeChange> times = metres;
    uint32_t piece_end = end;
    if (chance(0.25)) piece_end = add_tied_part_ending(notes, times, end);
    return piece_of(notes, times, piece_end).bytes();
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // A note, or a chord of two or three notes a third or a fourth apart, from `on` to `off`, of keys
  // free by then; its lowest note always sounds, so that a run keeps every one of its times.
  void strike(std::vector<TrackNote>& notes, std::map<int, uint32_t>& busy, uint32_t on, uint32_t off,
              int low) {
    const int chord = chance(0.6) ? between(2, 3) : 1;
    int key = low + between(0, chord > 1 ? 4 : 11);
    while (busy[key] > on) ++key;
    for (int k = 0; k < chord; ++k) {
      if (k > 0) key += between(3, 5);
      if (busy[key] > on) continue;
      notes.push_back({on, off, key});
      busy[key] = off;
    }
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // Three bars after the piece, from `start`, in 3/4 or 4/4: parts in accord (a note of the whole
  // bar, a lower one from beat 2, a higher one from the last beat tied on into the next bar), a bar
  // whose only note is that tied one, then a note that needs an octave mark after it but would need
  // none after the lower note. Drawn after every other note, so that the notes before stay as the
  // seed gave them. Returns the new end.
  uint32_t add_tied_part_ending(std::vector<TrackNote>& notes, std::vector<TimeChange>& times,
                                uint32_t start) {
    const int beats = between(3, 4);
    const uint32_t bar = kQ * static_cast<uint32_t>(beats);
    times.push_back({bars_ + 1, beats, 2});
    // White keys only: their steps are their letters.
    auto white = [&](int low, int high) {
      for (;;) {
        const int key = between(low, high);
        if (kWhiteSteps[static_cast<size_t>(key % 12)] >= 0) return key;
      }
    };
    auto step = [](int key) { return key / 12 * 7 + kWhiteSteps[static_cast<size_t>(key % 12)]; };
    // As a reader reckons the octave: from a sixth on a mark, from a fourth on one where the octave
    // changes.
    auto needs_mark = [&](int from, int to) {
      const int interval = std::abs(step(to) - step(from)) + 1;
      return interval >= 6 || (interval >= 4 && from / 12 != to / 12);
    };
    const int high = white(74, 84);
    const int low = white(55, 64);
    const int held = white(low + 2, high - 2);
    std::vector<int> last;
    for (int key = 55; key <= 84; ++key)
      if (kWhiteSteps[static_cast<size_t>(key % 12)] >= 0 && needs_mark(high, key) && !needs_mark(low, key))
        last.push_back(key);
    notes.push_back({start, start + bar, held});
    notes.push_back({start + kQ, start + bar, low});
    notes.push_back(
        {start + bar - kQ, start + bar + kQ * static_cast<uint32_t>(between(1, beats - 1)), high});
    if (!last.empty()) {
      const int key = last[static_cast<size_t>(between(0, static_cast<int>(last.size()) - 1))];
      notes.push_back({start + 2 * bar, start + 2 * bar + kQ, key});
    }
    bars_ += 3;
    return start + 3 * bar;
  }
  // The step of each key of the octave in the scale of C, -1 for a black key.
  static constexpr std::array<int, 12> kWhiteSteps{0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};

  std::vector<TimeChange> pick_metres() {
    static constexpr std::array<std::pair<int, int>, 6> kMetres{
        {{2, 2}, {3, 2}, {4, 2}, {6, 3}, {3, 3}, {2, 1}}};
    std::vector<TimeChange> metres;
    const int bars = between(3, 6);
    for (int bar = 1; bar <= bars; bar += between(1, 3)) {
      const auto& [numerator, power] =
          kMetres[static_cast<size_t>(between(0, static_cast<int>(kMetres.size()) - 1))];
      metres.push_back({bar, numerator, power});
    }
    bars_ = bars;
    return metres;
  }

  // The ticks where notes may begin and end: in each beat, its semiquavers, or, in some crotchet
  // beats, its triplet quavers, and in some quavers of a crotchet beat or of x/8, their triplet
  // semiquavers (the times inside those marked in in_triplet_). (Shorter values mixed with long ones
  // give braille whose values only the bar's sum tells apart, more than one way.)
  std::vector<uint32_t> grid_points(const std::vector<TimeChange>& metres) {
    std::vector<uint32_t> points{0};
    in_triplet_.assign(1, false);
    auto add = [&](uint32_t t, bool inside) {
      points.push_back(t);
      in_triplet_.push_back(inside);
    };
    uint32_t t = 0;
    size_t change = 0;
    int numerator = 4;
    int power = 2;
    for (int bar = 1; bar <= bars_; ++bar) {
      if (change < metres.size() && metres[change].bar == bar) {
        numerator = metres[change].numerator;
        power = metres[change].power;
        ++change;
      }
      const uint32_t unit = kQ * 4 / (1u << power);
      const uint32_t beat = power == 3 ? 3 * unit : unit;
      const uint32_t bar_ticks = unit * static_cast<uint32_t>(numerator);
      for (uint32_t b = 0; b < bar_ticks; b += beat) {
        if (power <= 2 && beat == kQ && chance(0.25)) {
          for (uint32_t s = kQ / 3; s <= beat; s += kQ / 3) add(t + b + s, false);
          continue;
        }
        const bool quavers = beat == kQ || power == 3;
        for (uint32_t q = 0; q < beat; q += kQ / 2) {
          const uint32_t step = quavers && chance(0.15) ? kQ / 6 : kQ / 4;
          for (uint32_t s = step; s <= kQ / 2; s += step) add(t + b + q + s, step == kQ / 6 && s < kQ / 2);
        }
      }
      t += bar_ticks;
    }
    return points;
  }

  // Some times move off the grid, staying nearer to their own division than to any other of the
  // import's grid (sixty-fourths of a crotchet and triplet thirds): within 12 ticks of a
  // sixty-fourth, within 4 of a third that lies 10 from one. Some lengths thus fall between the
  // written ones. A key's next note never begins before the note before ends.
  void jitter(std::vector<TrackNote>& notes, uint32_t end) {
    auto moved = [&](uint32_t t) {
      const uint32_t plain = kQ / 16;
      const uint32_t off = t % plain;
      const int reach = off == 0 ? 12 : (static_cast<int>(std::min(off, plain - off)) - 1) / 2;
      return static_cast<uint32_t>(std::max(0, static_cast<int>(t) + between(-reach, reach)));
    };
    for (TrackNote& n : notes) {
      if (chance(0.3)) n.on = moved(n.on);
      if (chance(0.3)) *n.off = std::min(end, moved(*n.off));
    }
    std::sort(notes.begin(), notes.end(), [](const TrackNote& a, const TrackNote& b) {
      return a.key != b.key ? a.key < b.key : a.on < b.on;
    });
    for (size_t i = 1; i < notes.size(); ++i)
      if (notes[i].key == notes[i - 1].key && notes[i].on < *notes[i - 1].off)
        *notes[i - 1].off = notes[i].on;
  }

  std::mt19937 random_;
  int bars_ = 4;
  std::vector<bool> in_triplet_;  // for each grid time, whether it lies inside a triplet of semiquavers
};

// The random read-back runs the seeds VELLORA_READBACK_SEEDS names ("1-20000"), else those CI runs.
TEST(ImportedBraille, RandomPiecesAddUpAndKeepTheirNotesAndTies) {
  std::string fault;
  const std::optional<test::SeedRange> seeds =
      test::seed_range_from_environment("VELLORA_READBACK_SEEDS", {1, 3000}, fault);
  ASSERT_TRUE(seeds) << fault;
  std::cout << "seeds " << seeds->first << "-" << seeds->last << std::endl;
  for (unsigned long long seed = seeds->first; seed <= seeds->last; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<uint8_t> bytes = RandomPiece(static_cast<unsigned>(seed)).bytes();
    EXPECT_EQ(read_back_faults("random.mid", bytes), std::vector<std::string>{});
  }
}

// Pieces that once read back wrongly, beyond the seeds CI runs: chords holding one line twice, each
// note tied into from another pitch, and one going on; in all but 9849 and 15224 the score's own
// code of a note tied into is not the pitch its tie gives it. In 22619, 24480 and 38557 a bar's value
// cells read more than one way without a value sign (in 24480 a triplet of semiquaver rests before
// a minim); in 9582, 11515 and 16908 semiquaver triplets written as braille groups read more than
// one way whatever value signs they took. In 46046, 48302 and 55857 a bar whose only part is a note
// tied on from a later part in accord left the bar after it the octave of a note two bars back.
TEST(ImportedBraille, RandomPiecesThatOnceReadBackWronglyReadBack) {
  for (const unsigned seed : {3363u, 4061u, 6281u, 9582u, 9849u, 10956u, 11515u, 15224u, 16908u, 19769u,
                              22619u, 24480u, 38557u, 46046u, 48302u, 55857u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(read_back_faults("random.mid", RandomPiece(seed).bytes()), std::vector<std::string>{});
  }
}

TEST(ImportedBraille, TheSeedRangeIsReadFromTheEnvironmentOrRefusedWithItsReason) {
  struct Case {
    const char* text;
    std::optional<test::SeedRange> range;
  };
  const Case cases[] = {
      {"1-20000", test::SeedRange{1, 20000}},
      {"9849", test::SeedRange{9849, 9849}},
      {"0-4294967295", test::SeedRange{0, 4294967295u}},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {"5-", std::nullopt},
      {"10-2", std::nullopt},
      {"1 - 20", std::nullopt},
      {"1-2-3", std::nullopt},
      {"+1-2", std::nullopt},
      {"1e3", std::nullopt},
      {"0-4294967296", std::nullopt},
  };
  constexpr const char* kVariable = "VELLORA_SEED_RANGE_UNDER_TEST";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    ASSERT_EQ(::setenv(kVariable, c.text, 1), 0);
    std::string fault;
    EXPECT_EQ(test::seed_range_from_environment(kVariable, {1, 3000}, fault), c.range);
    if (!c.range) {
      EXPECT_NE(fault.find(kVariable), std::string::npos) << fault;
    }
  }
  ASSERT_EQ(::unsetenv(kVariable), 0);
  std::string fault;
  EXPECT_EQ(test::seed_range_from_environment(kVariable, {1, 3000}, fault), (test::SeedRange{1, 3000}));
}

// What programs write wrongly or add around the tracks changes nothing of the music.
TEST(ImportedBraille, AFileWithTheFaultsOfOtherProgramsGivesTheBrailleOfOneWithout) {
  const SmfFile clean = piece_of(
      {{0, 480, 67}, {480, 720, 69}, {720, 960, 71}, {960, 2400, 72}, {2400, 3840, 64}}, {{1, 3, 2}}, 3840);
  const std::string expected = braille_of("clean.mid", clean.bytes());
  ASSERT_EQ(expected.find("not imported"), std::string::npos) << expected;
  struct Case {
    const char* what;
    std::function<void(SmfFile&)> change;
    std::vector<uint8_t> after_tracks;
  };
  const Case cases[] = {
      {"a chunk of another kind between the tracks",
       [](SmfFile& f) {
         test::SmfTrack other;
         other.id = "XFIH";
         other.raw({0x00, 0x90, 0x3C, 0x40});
         f.tracks.insert(f.tracks.begin() + 1, other);
         f.declared_tracks = 2;
       },
       {}},
      {"the note track's length left 0", [](SmfFile& f) { f.tracks[1].stated_length = 0; }, {}},
      {"the note track's length past the end, bytes after it",
       [](SmfFile& f) { f.tracks[1].stated_length = 0x7FFFFFFF; },
       {0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmfFile f = clean;
    c.change(f);
    std::vector<uint8_t> bytes = f.bytes();
    bytes.insert(bytes.end(), c.after_tracks.begin(), c.after_tracks.end());
    EXPECT_EQ(braille_of("faulty.mid", bytes), expected);
    EXPECT_EQ(read_back_faults("faulty.mid", bytes), std::vector<std::string>{});
  }
}

// A time signature of no beats, or of a note no time word holds (a hundred-and-twenty-eighth), is
// not taken: the time before it runs on, 4/4 before the first, and the notes fill the bars of that
// time as they would had the file never given it. No error box comes, and every bar record holds a
// time its bar is measured in.
TEST(ImportedBraille, ATimeNoBarCanBeMeasuredInLeavesTheTimeBeforeIt) {
  const std::vector<TrackNote> notes = {{0, 480, 67},     {480, 720, 69},   {720, 960, 71},  {960, 2400, 72},
                                        {2400, 3840, 64}, {3840, 4320, 65}, {4320, 5760, 60}};
  struct Case {
    const char* what;
    std::vector<TimeChange> given;
    TimeChange taken;  // the time every bar is in
  };
  for (const Case& c : std::vector<Case>{
           {"0/4 from the start", {{1, 0, 2}}, {1, 4, 2}},
           {"3/4, then 3/128 in bar 3", {{1, 3, 2}, {3, 3, 7}}, {1, 3, 2}},
       }) {
    SCOPED_TRACE(c.what);
    const std::string expected = braille_of("taken.mid", piece_of(notes, {c.taken}, 5760).bytes());
    ASSERT_EQ(expected.find("not imported"), std::string::npos) << expected;
    const std::vector<uint8_t> bytes = piece_of(notes, c.given, 5760).bytes();
    batch::BatchSession session;
    std::ostringstream out;
    ASSERT_TRUE(test::run_on_midi_bytes(session, bytes, "given.mid", {"translate", "write-bars", "-"}, out))
        << out.str();
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(session.app().dialogs.messages(), std::vector<std::string>{});
    const ScoreTables& score = session.app().app.score;
    for (int32_t bar = 1; bar <= score.Bar_Table.upper(); ++bar)
      EXPECT_EQ(score.Bar_Table(bar).TimeSig, time_sig_word(c.taken.numerator, 1 << c.taken.power)) << bar;
    EXPECT_EQ(read_back_faults("given.mid", bytes), std::vector<std::string>{});
  }
}

std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A time of any note value the file can give is taken, twelve sixty-fourths as much as three
// crotchets: every bar record holds it, its bars are as long as it makes them, every note reads
// back, with no message. Saved, opened and saved again, the score is the same file and reads the
// same.
TEST(ImportedBraille, ATimeOfSixtyFourthsIsTakenAndKeptThroughASave) {
  const std::vector<TrackNote> notes = {{0, 360, 72},    {360, 480, 74},   {480, 600, 76},  {600, 720, 77},
                                        {720, 750, 79},  {750, 780, 77},   {780, 840, 76},  {840, 960, 74},
                                        {960, 1080, 72}, {1080, 1560, 71}, {1560, 1800, 72}};
  const std::vector<uint8_t> bytes = piece_of(notes, {{1, 12, 6}}, 1800).bytes();
  EXPECT_EQ(read_back_faults("sixty-fourths.mid", bytes), std::vector<std::string>{});
  batch::BatchSession session;
  std::ostringstream imported;
  ASSERT_TRUE(test::run_on_midi_bytes(session, bytes, "sixty-fourths.mid", {"translate", "write-bars", "-"},
                                      imported))
      << imported.str();
  EXPECT_EQ(session.app().dialogs.messages(), std::vector<std::string>{});
  const ScoreTables& score = session.app().app.score;
  for (int32_t bar = 1; bar <= score.Bar_Table.upper(); ++bar)
    EXPECT_EQ(score.Bar_Table(bar).TimeSig, time_sig_word(12, 64)) << bar;
  EXPECT_EQ(test::bars_by_stave(imported.str())[0][0], ".D' ");

  const std::string first = (session.app().folder / "first.vel").string();
  const std::string again = (session.app().folder / "again.vel").string();
  std::ostringstream loaded;
  std::ostringstream errors;
  ASSERT_TRUE(session.run({"save", first, "open", first, "translate", "write-bars", "-", "save", again},
                          loaded, errors))
      << errors.str();
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(loaded.str(), imported.str());
  EXPECT_EQ(file_bytes(again), file_bytes(first));
}

TEST(ImportedBraille, EveryMidiFixtureAndGeneratedPieceReadsBack) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pieces;
  for (const auto& entry : std::filesystem::directory_iterator(test::test_data_folder() / "midi"))
    if (entry.path().extension() == ".mid")
      pieces.emplace_back(entry.path().filename().string(), file_bytes(entry.path()));
  pieces.emplace_back("generated_1x5.mid", bench::generated_piece(1, 5));
  pieces.emplace_back("generated_3x45.mid", bench::generated_piece(3, 45));
  ASSERT_GE(pieces.size(), 5u);
  for (const auto& [name, bytes] : pieces) {
    SCOPED_TRACE(name);
    EXPECT_EQ(read_back_faults(name, bytes), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vellora
