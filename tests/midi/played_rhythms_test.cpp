// Rhythms as they were played come back from the braille exactly: a MIDI file imported and
// translated is read back by the tests' own reader of the braille music code, and every note must
// begin exactly where it was struck (at 480 ticks a crotchet, 192 units of the reader), at its
// pitch, and where it was held as written, end exactly where it was let go. A triplet stays a
// triplet in compound time and when its notes are short; a note held while another of its stave
// moves keeps its length at any tempo.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "score/score_event.h"
#include "support/bar_readings.h"
#include "support/braille_music_reader.h"
#include "support/midi_note_import.h"
#include "support/smf_builder.h"
#include "support/translated_bars.h"

namespace vellora {
namespace {

using test::TrackNote;

constexpr uint32_t kQ = 480;

// A track's notes written as "tick:on:key;tick:off:key;…", the way a MIDI dump lists them.
std::vector<TrackNote> notes_of(const std::string& events) {
  std::vector<TrackNote> notes;
  std::istringstream items(events);
  for (std::string item; std::getline(items, item, ';');) {
    std::istringstream fields(item);
    std::string tick;
    std::string what;
    std::string key;
    std::getline(fields, tick, ':');
    std::getline(fields, what, ':');
    std::getline(fields, key, ':');
    const auto at = static_cast<uint32_t>(std::stoul(tick));
    if (what == "on") {
      notes.push_back({at, std::nullopt, std::stoi(key)});
      continue;
    }
    for (TrackNote& n : notes)
      if (n.key == std::stoi(key) && !n.off) n.off = at;
  }
  return notes;
}

struct RhythmCase {
  const char* name;
  int numerator;
  int power;  // of two, the denominator
  std::vector<std::string> tracks;
  bool lengths = false;  // whether every note ends in the braille where it was let go
  uint32_t microseconds_per_crotchet = 500000;
  int key = 0;  // sharps, or flats when below 0
};

// One file of a conductor track (time, tempo, key) and a track for each line of events, all
// ending where the last note does.
std::vector<uint8_t> file_of(const RhythmCase& c, const std::vector<std::vector<TrackNote>>& tracks) {
  uint32_t end = 0;
  for (const auto& notes : tracks)
    for (const TrackNote& n : notes) end = std::max(end, *n.off);
  test::SmfFile file(1, kQ);
  test::SmfTrack& conductor = file.track();
  conductor.time_signature(0, c.numerator, c.power).tempo(0, c.microseconds_per_crotchet);
  if (c.key != 0) conductor.key_signature(0, c.key);
  conductor.end(end);
  for (const auto& notes : tracks) test::write_notes(file.track(), notes, end);
  return file.bytes();
}

// Where the braille a reader gets differs from what was played, each difference one line.
std::vector<std::string> differences(const RhythmCase& c) {
  std::vector<std::vector<TrackNote>> played;
  for (const std::string& events : c.tracks) played.push_back(notes_of(events));
  batch::BatchSession session;
  std::ostringstream out;
  if (!test::run_on_midi_bytes(session, file_of(c, played), "rhythm.mid", {"translate", "write-bars", "-"},
                               out))
    return {"not translated: " + out.str()};
  const ScoreTables& score = session.app().app.score;
  const std::vector<test::BarFrame> frames = test::bar_frames(score);
  auto staves = test::bars_by_stave(out.str());
  std::vector<std::string> found;
  for (std::size_t s = 0; s < played.size(); ++s) {
    const std::string stave = "stave " + std::to_string(s) + ": ";
    const int clef = score.event(0, static_cast<int>(s), 1, 1).Value;
    std::vector<std::string> faults;
    const bool down = clef == ClefCode::Treble || clef == ClefCode::Alto;
    const std::vector<test::SoundingNote> read =
        test::read_stave(staves[static_cast<int>(s)], frames, down, faults);
    for (const std::string& fault : faults) found.push_back(stave + fault);
    // A reader takes the bar's one reading: a second would leave the rhythm in doubt.
    for (const std::string& bar : test::bars_not_read_one_way(staves[static_cast<int>(s)], frames, down))
      found.push_back(stave + bar);
    std::vector<bool> used(read.size(), false);
    // Units of the reader are 192 a crotchet: a time in ticks and one in units agree when
    // ticks × 192 = units × 480.
    auto same_time = [](long units, uint32_t ticks) {
      return units * static_cast<long>(kQ) == static_cast<long>(ticks) * test::kUnitsPerCrotchet;
    };
    for (const TrackNote& n : played[s]) {
      bool matched = false;
      for (std::size_t i = 0; i < read.size() && !matched; ++i) {
        const test::SoundingNote& r = read[i];
        if (used[i] || r.key != n.key || !same_time(r.start, n.on) ||
            (c.lengths && !same_time(r.start + r.length, *n.off)))
          continue;
        used[i] = matched = true;
      }
      if (!matched)
        found.push_back(stave + "key " + std::to_string(n.key) + " from tick " + std::to_string(n.on) +
                        " to " + std::to_string(*n.off) + " is not read back there" +
                        (c.lengths ? " at its length" : ""));
    }
    for (std::size_t i = 0; i < read.size(); ++i)
      if (!used[i])
        found.push_back(stave + "key " + std::to_string(read[i].key) + " read at unit " +
                        std::to_string(read[i].start) + " was not played there");
  }
  if (!found.empty()) found.push_back("braille: " + out.str());
  return found;
}

void expect_read_back(const std::vector<RhythmCase>& cases) {
  for (const RhythmCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(differences(c), std::vector<std::string>{});
  }
}

// Semiquaver triplets over any quaver of a bar of quavers, and quaver triplets over two from the
// beat or its second quaver; rests, ties and chords inside them. Dotted notes stay dotted.
TEST(PlayedRhythms, TripletsInEighthNoteTimeStandWhereTheyWerePlayed) {
  expect_read_back({
      {"a semiquaver triplet in 3/8",
       3,
       3,
       {"0:on:72;80:off:72;80:on:74;160:off:74;160:on:72;240:off:72;240:on:71;480:off:71;"
        "480:on:72;720:off:72"},
       true},
      {"semiquaver triplets on the second quaver of a 6/8 beat and the third of the next",
       6,
       3,
       {"0:on:72;240:off:72;240:on:74;320:off:74;320:on:76;400:off:76;400:on:77;480:off:77;"
        "480:on:79;720:off:79;720:on:81;960:off:81;960:on:83;1200:off:83;1200:on:84;"
        "1280:off:84;1280:on:86;1360:off:86;1360:on:84;1440:off:84"},
       true},
      {"9/8: a triplet with a rest, one of a quaver and a semiquaver, one ending the bar",
       9,
       3,
       {"0:on:72;80:off:72;160:on:76;240:off:76;240:on:74;720:off:74;720:on:71;960:off:71;"
        "960:on:77;1120:off:77;1120:on:79;1200:off:79;1200:on:76;1440:off:76;1440:on:69;"
        "1920:off:69;1920:on:71;2000:off:71;2000:on:72;2080:off:72;2080:on:74;2160:off:74"},
       true},
      {"12/8: quaver triplets over two quavers from the beat and from its second quaver",
       12,
       3,
       {"0:on:72;160:off:72;160:on:74;320:off:74;320:on:76;480:off:76;480:on:77;720:off:77;"
        "720:on:79;960:off:79;960:on:77;1120:off:77;1120:on:76;1280:off:76;1280:on:74;"
        "1440:off:74;1440:on:72;2160:off:72;2160:on:76;2240:off:76;2240:on:77;2320:off:77;"
        "2320:on:79;2400:off:79;2400:on:84;2880:off:84"},
       true},
      {"6/8: a note tied into a triplet, a triplet of chords with a rest in it",
       6,
       3,
       {"0:on:69;560:off:69;560:on:71;640:off:71;640:on:72;720:off:72;720:on:76;720:on:79;"
        "880:off:76;880:off:79;1040:on:77;1040:on:81;1200:off:77;1200:off:81;1200:on:74;"
        "1440:off:74"},
       true},
      {"5/8: a triplet on the last quaver",
       5,
       3,
       {"0:on:72;240:off:72;240:on:74;480:off:74;480:on:76;720:off:76;720:on:77;960:off:77;"
        "960:on:79;1040:off:79;1040:on:77;1120:off:77;1120:on:76;1200:off:76"},
       true},
      {"6/8: a dotted rhythm and dotted demisemiquavers stay as they are",
       6,
       3,
       {"0:on:67;360:off:67;360:on:69;480:off:69;480:on:71;720:off:71;720:on:72;810:off:72;"
        "810:on:74;900:off:74;900:on:76;990:off:76;990:on:77;1080:off:77;1080:on:79;"
        "1440:off:79"},
       true},
  });
}

// A triplet is told by where its notes are struck, not by how long they sound: its short notes end
// on its own divisions. Let go half-way, triplet quavers are semiquaver triplets and rests.
TEST(PlayedRhythms, ShortNotesOfATripletKeepItsPlaces) {
  expect_read_back({
      {"staccato triplet quavers",
       4,
       2,
       {"0:on:60;50:off:60;160:on:62;210:off:62;320:on:64;370:off:64;480:on:65;1920:off:65"}},
      {"staccato triplet quavers on the third beat of 3/4, after legato ones",
       3,
       2,
       {"0:on:67;480:off:67;480:on:69;640:off:69;640:on:71;800:off:71;800:on:72;960:off:72;"
        "960:on:74;1010:off:74;1120:on:72;1170:off:72;1280:on:71;1330:off:71"}},
      {"a staccato triplet after its rest on the second beat of 2/4",
       2,
       2,
       {"0:on:72;480:off:72;640:on:74;700:off:74;800:on:76;860:off:76"}},
      {"staccato semiquaver triplets in the second half of a beat",
       4,
       2,
       {"0:on:72;240:off:72;240:on:74;280:off:74;320:on:76;360:off:76;400:on:77;440:off:77;"
        "480:on:79;960:off:79;960:on:72;1920:off:72"}},
      {"staccato crotchet triplets over beats one and two, and three and four",
       4,
       2,
       {"0:on:72;120:off:72;320:on:74;440:off:74;640:on:76;760:off:76;960:on:77;1080:off:77;"
        "1280:on:76;1400:off:76;1600:on:74;1720:off:74"}},
      {"a staccato semiquaver triplet in 6/8",
       6,
       3,
       {"0:on:72;40:off:72;80:on:74;120:off:74;160:on:76;200:off:76;240:on:77;480:off:77;"
        "480:on:76;720:off:76;720:on:72;1440:off:72"}},
      {"staccato quaver triplets over two quavers in 12/8",
       12,
       3,
       {"0:on:72;720:off:72;720:on:74;780:off:74;880:on:76;940:off:76;1040:on:77;1100:off:77;"
        "1200:on:79;1440:off:79;1440:on:72;2880:off:72"}},
      {"staccato chords in a triplet around a held note",
       2,
       2,
       {"0:on:60;0:on:64;50:off:60;50:off:64;160:on:62;320:off:62;320:on:64;320:on:67;"
        "370:off:64;370:off:67;480:on:65;960:off:65"}},
      {"triplet crotchets held half their length",
       4,
       2,
       {"0:on:72;160:off:72;320:on:74;480:off:74;640:on:76;800:off:76;960:on:77;1920:off:77"},
       true},
      {"triplet quavers let go half-way",
       4,
       2,
       {"0:on:60;80:off:60;160:on:62;240:off:62;320:on:64;400:off:64;480:on:65;1920:off:65"},
       true},
  });
}

// A note that sounds on while another note of its stave moves, and ends with it, is held: it is not
// played legato into the moving note, however fast the music.
TEST(PlayedRhythms, ANoteHeldWhileAnotherOfItsStaveMovesKeepsItsLength) {
  const std::string e_over_moving_bass =
      "0:on:45;0:on:52;360:off:45;360:on:47;480:off:47;480:off:52;480:on:49;960:off:49;"
      "960:on:37;1440:off:37";
  expect_read_back({
      {"E over a bass that moves, at 189 crotchets a minute", 3, 2, {e_over_moving_bass}, true, 317460, 4},
      {"E over a bass that moves, at 120 crotchets a minute", 3, 2, {e_over_moving_bass}, true, 500000, 4},
      {"a minim over a note that moves a semiquaver before its end, at 160",
       4,
       2,
       {"0:on:67;0:on:64;840:off:64;840:on:65;960:off:65;960:off:67;960:on:72;1920:off:72"},
       true,
       375000},
      {"a crotchet under a note that moves, at 200",
       2,
       2,
       {"0:on:60;0:on:64;360:off:64;360:on:65;480:off:65;480:off:60;480:on:67;960:off:67"},
       true,
       300000},
      {"the moving note let go before the held note ends, at 189",
       2,
       2,
       {"0:on:45;0:on:52;360:off:45;360:on:47;420:off:47;480:off:52;480:on:49;960:off:49"},
       true,
       317460},
      {"both hands, each with a note held over a moving one, at 160",
       4,
       2,
       {"0:on:79;0:on:76;840:off:76;840:on:74;960:off:74;960:off:79;960:on:72;1920:off:72",
        "0:on:48;0:on:43;360:off:43;360:on:45;480:off:45;480:off:48;480:on:41;960:off:41;"
        "960:on:36;1920:off:36"},
       true,
       375000},
      {"a chord held while its lowest note moves, at 240",
       3,
       2,
       {"0:on:48;0:on:55;0:on:64;420:off:48;420:on:50;480:off:50;480:off:55;480:off:64;"
        "480:on:53;960:off:53;960:on:52;1440:off:52"},
       true,
       250000},
  });
}

// Chords struck together at `at`, each lasting `length`: "at:on:k;…;at+length:off:k;…".
std::string struck(uint32_t at, uint32_t length, const std::vector<int>& keys) {
  std::string events;
  for (int key : keys) events += std::to_string(at) + ":on:" + std::to_string(key) + ";";
  for (int key : keys) events += std::to_string(at + length) + ":off:" + std::to_string(key) + ";";
  return events;
}

// Chords (or single notes) struck one after another from `at`, each `step` long.
std::string run(uint32_t at, uint32_t step, const std::vector<std::vector<int>>& chords) {
  std::string events;
  for (const std::vector<int>& keys : chords) {
    events += struck(at, step, keys);
    at += step;
  }
  return events;
}

// Short chords come back from the braille at their times, whether their short notes are written
// as a braille group (the first chord with its own value, the others with eighth-note cells) or
// each with its own value: a chord counts once in its triplet and in its group, however many
// notes it holds.
TEST(PlayedRhythms, ChordsInTripletsAndSemiquaverGroupsStandWhereTheyWerePlayed) {
  const std::vector<int> ce{60, 64};
  const std::vector<int> ceg{60, 64, 67};
  const std::vector<int> dfa{62, 65, 69};
  const std::vector<int> bass{48, 52};
  const std::vector<int> bass3{43, 48, 52};
  const uint32_t t16 = kQ / 6;  // a semiquaver of a triplet
  const uint32_t t8 = kQ / 3;   // a quaver of a triplet
  expect_read_back({
      {"2/4: six semiquaver-triplet chords of two notes, then a crotchet",
       2,
       2,
       {run(0, t16, {ce, ce, ce, ce, ce, ce}) + struck(480, kQ, {67})},
       true},
      {"4/4: a crotchet, six semiquaver-triplet chords, a crotchet, quaver-triplet chords",
       4,
       2,
       {struck(0, kQ, {60}) + run(480, t16, {ce, ce, ce, ce, ce, ce}) + struck(960, kQ, {67}) +
        run(1440, t8, {ce, {65}, dfa})},
       true},
      {"4/4: chords of three notes mixed with single notes in semiquaver triplets",
       4,
       2,
       {run(0, t16, {ceg, {62}, dfa, {71}, ceg, {65}}) + run(480, t16, {{72}, dfa, {74}, ceg, {76}, ceg}) +
        struck(960, 2 * kQ, {72})},
       true},
      {"3/8: semiquaver-triplet chords on the first quaver and the third",
       3,
       3,
       {run(0, kQ / 6, {ce, ce, ce}) + struck(240, kQ / 2, {67}) + run(480, kQ / 6, {ceg, {62}, dfa})},
       true},
      {"6/8: semiquaver-triplet chords on the second quaver, quaver-triplet chords over two",
       6,
       3,
       {struck(0, kQ / 2, {60}) + run(240, kQ / 6, {ce, dfa, ce}) + struck(480, kQ / 2, {67}) +
        run(720, t8, {ceg, ce, dfa}) + struck(1200, kQ / 2, {72})},
       true},
      {"2/4: quaver-triplet chords of two and three notes, with single notes",
       2,
       2,
       {run(0, t8, {ce, ce, ceg}) + run(480, t8, {{65}, dfa, {67}}) + struck(960, 2 * kQ, {ceg})},
       true},
      {"left hand: semiquaver-triplet chords of two and three notes",
       2,
       2,
       {struck(0, kQ, {72}) + struck(480, kQ, {74}),
        run(0, t16, {bass, bass, bass3, bass, {47}, bass3}) + struck(480, kQ, {43})},
       true},
      {"a chord tied into a triplet and one tied out of it",
       2,
       2,
       {struck(0, kQ + t16, ce) + run(kQ + t16, t16, {dfa, ce, ce, dfa}) +
        struck(kQ + 5 * t16, t16 + kQ / 2, ce) + struck(1680, kQ / 2, {67})},
       true},
      {"2/4: semiquaver chords of two and three notes in groups, with single notes",
       2,
       2,
       {run(0, kQ / 4, {ce, ce, ceg, ce}) + run(480, kQ / 4, {{60}, ce, {62}, dfa})},
       true},
      {"6/8: a semiquaver chord and a semiquaver end the beat, two values that are no group",
       6,
       3,
       {struck(0, kQ / 2, {60}) + struck(240, kQ / 2, {62}) + run(480, kQ / 4, {ce, {65}}) +
        struck(720, 3 * kQ / 2, {67})},
       true},
      {"3/8: six semiquaver chords and notes to a bar",
       3,
       3,
       {run(0, kQ / 4, {ce, ce, ce, ceg, ce, ce}) + run(720, kQ / 4, {{60}, dfa, {62}, {64}, ceg, {65}})},
       true},
  });
}

// Semiquaver triplets keep their places beside others and beside plain values: on neighbouring
// quavers of a bar of quavers, each is its own triplet; over one half of a crotchet beat, the other
// half keeps its semiquavers and its notes end where they were let go.
TEST(PlayedRhythms, SemiquaverTripletsOnNeighbouringQuaversAndBesidePlainHalvesStandWhereTheyWerePlayed) {
  const std::vector<int> ce{60, 64};
  const std::vector<int> dfa{62, 65, 69};
  const uint32_t t16 = kQ / 6;
  const uint32_t s16 = kQ / 4;
  expect_read_back({
      {"6/8: chords in semiquaver triplets on the second quaver and the third",
       6,
       3,
       {run(240, t16, {{66}, {64, 68}, {60}}) + run(480, t16, {{62}, {64, 68}, {61, 64}}) +
        struck(720, 3 * kQ / 2, {64, 67, 72})},
       true},
      {"6/8: semiquaver triplets on the first quaver and the second, then a quaver",
       6,
       3,
       {run(0, t16, {{66}, {64}, {60}}) + run(240, t16, {{62}, {64}, {61}}) + struck(480, kQ / 2, {64}) +
        struck(720, 3 * kQ / 2, {64})},
       true},
      {"3/8: semiquaver triplets on every quaver",
       3,
       3,
       {run(0, t16, {ce, {62}, ce, dfa, {64}, ce, {65}, ce, {67}}) + struck(720, 3 * kQ / 2, {72})},
       true},
      {"2/4: semiquavers, then chords in semiquaver triplets over the second half",
       2,
       2,
       {run(0, s16, {{72}, {74}}) + run(240, t16, {{76, 79}, {77}, {72, 76}}) + struck(480, kQ, {74})},
       true},
      {"2/4: chords in semiquaver triplets over the first half, then semiquavers",
       2,
       2,
       {run(0, t16, {{72}, {74}, {76, 79}}) + run(240, s16, {{77}, {72, 76}}) + struck(480, kQ, {74})},
       true},
      {"3/4: semiquaver triplets, then a semiquaver let go before the beat ends",
       3,
       2,
       {struck(0, kQ, {72}) + run(480, t16, {ce, {65}, ce}) + struck(720, s16, {62}) + struck(960, kQ, {67})},
       true},
  });
}

// Braille gives one cell to a large and a small value (semibreve and semiquaver, minim and
// demisemiquaver, crotchet and hemidemisemiquaver): where the cells of a bar fill it in more ways
// than one, value signs leave one reading, and every note comes back where it was struck.
TEST(PlayedRhythms, BarsWhoseCellsFillThemTwoWaysTakeValueSigns) {
  expect_read_back({
      // Any of the three minim-shaped cells could be the minim.
      {"3/4: a dotted quaver, two demisemiquavers, a minim",
       3,
       2,
       {"0:on:72;360:off:72;360:on:71;420:off:71;420:on:69;480:off:69;480:on:67;1440:off:67"},
       true},
      // A demisemiquaver rest first, read as a minim rest by both readers without the signs; a
      // sign of each kind in the first bar.
      {"3/4: a demisemiquaver rest, then notes held over the bar line",
       3,
       2,
       {"60:on:60;1500:off:60;1500:on:62;1920:off:62;1920:on:64;2880:off:64"},
       true},
      {"4/4: a minim, two demisemiquavers, a dotted quaver, a crotchet",
       4,
       2,
       {"0:on:67;960:off:67;960:on:69;1020:off:69;1020:on:71;1080:off:71;1080:on:72;1440:off:72;1440:on:74;"
        "1920:off:74"},
       true},
      {"2/4: a crotchet, two hemidemisemiquavers",
       2,
       2,
       {"0:on:60;480:off:60;480:on:62;510:off:62;510:on:64;540:off:64;540:on:65;900:off:65;900:on:67;960:off:"
        "67"},
       true},
      {"5/4: a semibreve, a semiquaver",
       5,
       2,
       {"0:on:60;1920:off:60;1920:on:62;2040:off:62;2040:on:64;2400:off:64"},
       true},
      {"3/4: a minim and a demisemiquaver rest", 3, 2, {"0:on:67;960:off:67;1020:on:69;1440:off:69"}, true},
      {"4/4: a dotted crotchet tied to a semiquaver after two demisemiquavers",
       4,
       2,
       {"0:on:67;960:off:67;960:on:69;1020:off:69;1020:on:71;1080:off:71;1080:on:72;1920:off:72"},
       true},
      {"6/8: a minim, two demisemiquavers, a dotted quaver",
       6,
       3,
       {"0:on:67;960:off:67;960:on:69;1020:off:69;1020:on:71;1080:off:71;1080:on:72;1440:off:72"},
       true},
      {"3/4: two staves, each a dotted quaver, two demisemiquavers and a minim",
       3,
       2,
       {"0:on:72;360:off:72;360:on:71;420:off:71;420:on:69;480:off:69;480:on:67;1440:off:67",
        "0:on:48;960:off:48;960:on:50;1020:off:50;1020:on:52;1080:off:52;1080:on:53;1440:off:53"},
       true},
      // Short notes in groups, each written in quaver cells after its first: the cells fill the
      // bar one way only, and take no sign but the one between the minim and the demisemiquaver
      // that follows it at once, whose cells look alike.
      {"3/4: a minim and two groups of demisemiquavers",
       3,
       2,
       {"0:on:67;960:off:67;960:on:69;1020:off:69;1020:on:71;1080:off:71;1080:on:72;1140:off:72;1140:on:74;"
        "1200:off:74;1200:on:76;1260:off:76;1260:on:77;1320:off:77;1320:on:79;1380:off:79;1380:on:81;1440:"
        "off:81"},
       true},
      {"3/4: a minim and a group of semiquavers",
       3,
       2,
       {"0:on:67;960:off:67;960:on:69;1080:off:69;1080:on:71;1200:off:71;1200:on:72;1320:off:72;1320:on:74;"
        "1440:off:74"},
       true},
      // The group keeps its quaver cells beside the sign.
      {"4/4: a minim, two demisemiquavers, a dotted quaver, a group of semiquavers",
       4,
       2,
       {"0:on:67;960:off:67;960:on:69;1020:off:69;1020:on:71;1080:off:71;1080:on:72;1440:off:72;1440:on:74;"
        "1560:off:74;1560:on:76;1680:off:76;1680:on:77;1800:off:77;1800:on:79;1920:off:79"},
       true},
  });
}

}  // namespace
}  // namespace vellora
