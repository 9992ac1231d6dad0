// A NIFF piece of real size imported and translated gives braille music a reader can play back:
// every bar of every stave fills it, every note sounds at its pitch, from its time and as long as
// the file wrote it, ties are followed across bars, systems and pages, and nothing else comes. The
// braille is read back by the tests' own reader of the braille music code.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "batch/batch_session.h"
#include "niff/niff_scores.h"
#include "support/bar_readings.h"
#include "support/braille_music_reader.h"
#include "support/test_app.h"
#include "support/translated_bars.h"

namespace vellora {
namespace {

using namespace test::niff;
using test::kUnitsPerCrotchet;

// A note (or a chord, or a rest when it has no steps) of a stave, in whole notes.
struct Item {
  std::vector<int> steps;
  int num = 1;
  int den = 4;
  int tie = 0;      // object ID of a tie going on from the last step of it
  int tie_end = 0;  // object ID of the tie that arrives at its last step
  int tuplet = 0;   // a tuplet of that many notes begins here
  int sign = 0;     // an accidental after its last step: +1 sharp, -1 flat, 2 natural
};

struct Bar {
  int num = 1;  // the bar's length in whole notes
  int den = 1;
  int time_top = 0;  // a time signature at its start, when not 0
  int time_bottom = 0;
  int key = -100;  // a key signature's NIFF code at its start, unless -100
  std::vector<Item> staves[2];
  int multi_rest = 0;  // a multi-measure rest of that many bars in both staves
};

constexpr int kTreble = 0;
constexpr int kBass = 1;

// The MIDI key of a staff step in a clef and key (sharps, or flats below 0), or with the accidental
// in force on the step (+1 sharp, -1 flat, 2 natural).
int key_of(int step, int clef, int key, int sign = 0) {
  const int diatonic = step + (clef == kTreble ? 4 * 7 + 2 : 2 * 7 + 4);  // bottom lines E4, G2
  const int letter = ((diatonic % 7) + 7) % 7;
  static const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
  int midi = 12 * (diatonic / 7 + 1) + semitones[letter];
  if (sign != 0) return midi + (sign == 2 ? 0 : sign);
  static const int sharp_letters[] = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
  static const int flat_letters[] = {6, 2, 5, 1, 4, 0, 3};   // B E A D G C F
  for (int i = 0; i < std::abs(key); ++i)
    if ((key > 0 ? sharp_letters : flat_letters)[i] == letter) midi += key > 0 ? 1 : -1;
  return midi;
}

int key_from_code(int code) { return code <= 7 ? code : 7 - code; }

long units(int num, int den) { return static_cast<long>(num) * 4 * kUnitsPerCrotchet / den; }

struct Piece {
  std::vector<Bar> bars;

  // The file: two staves, treble and bass, `bars_per_system` measures to a system, two systems a page.
  std::string niff(int bars_per_system) const {
    std::vector<std::string> pages;
    std::vector<std::string> systems;
    std::vector<std::string> staves[2];
    long start_num = 0;  // the measure's start in 192nds of a crotchet
    int measures = 0;
    auto close_system = [&] {
      systems.push_back(system({staff(staves[0]), staff(staves[1])}));
      staves[0].clear();
      staves[1].clear();
      if (systems.size() == 2) {
        pages.push_back(page(systems));
        systems.clear();
      }
    };
    for (size_t b = 0; b < bars.size(); ++b) {
      const Bar& bar = bars[b];
      for (int s = 0; s < 2; ++s) {
        std::vector<std::string>& out = staves[s];
        const int whole = 4 * kUnitsPerCrotchet;
        const int g = std::gcd(static_cast<int>(start_num), whole);
        out.push_back(measure(static_cast<int>(start_num) / g, whole / g));
        if (b == 0) out.push_back(s == kTreble ? clef(1, 2) : clef(2, 6));
        if (bar.time_top != 0) out.push_back(time(bar.time_top, bar.time_bottom));
        if (bar.key != -100) out.push_back(key(bar.key));
        if (bar.multi_rest > 0) {
          out.insert(out.end(), {at(0, 1), rest(12, 4, 1, 1, tag(0x23, be16(bar.multi_rest))), at(1, 1)});
        } else {
          long t = 0;
          for (const Item& item : bar.staves[s]) {
            const int gt = std::gcd(static_cast<int>(t), whole);
            out.push_back(at(static_cast<int>(t) / gt, whole / gt));
            if (item.tuplet > 0)
              out.push_back(chunk("tupl", tag(0x12, be16(static_cast<int>(b) + 1)) +
                                              tag(0x2D, be16(item.tuplet) + be16(1) + be16(item.tuplet - 1) +
                                                            be16(1) + octets({0}))));
            if (item.steps.empty()) out.push_back(rest(4, 4, item.num, item.den));
            for (int step : item.steps) out.push_back(note(step, item.num, item.den));
            if (item.sign != 0)
              out.push_back(chunk("acdl", octets({item.sign == 2 ? 3 : item.sign > 0 ? 4 : 2})));
            for (int id : {item.tie_end, item.tie})
              if (id != 0) out.push_back(chunk("tie ", tag(0x12, be16(id))));
            t += units(item.num, item.den);
          }
          const int gb = std::gcd(static_cast<int>(t), whole);
          out.push_back(at(static_cast<int>(t) / gb, whole / gb));
        }
        out.push_back(bar_line(1));
        if (b + 1 == bars.size()) out.push_back(bar_line(2));
      }
      start_num += units(bar.num, bar.den) * std::max(1, bar.multi_rest);
      if (++measures % bars_per_system == 0) close_system();
    }
    if (!staves[0].empty()) close_system();
    if (!systems.empty()) pages.push_back(page(systems));
    // The score's usual chunks, and the ties, tuplets and accidentals that only this piece has.
    const std::string lengths = score_chunk_lengths({{"tie ", 0}, {"tupl", 0}, {"acdl", 1}});
    return form({list("setp", {lengths, list("prts", {part(2)}), chunk("stbl", std::string("\0", 1))}),
                 list("INFO", {chunk("INAM", std::string("Imported Piece\0", 15))}), list("data", pages)});
  }

  // The notes as they sound, ties followed, in 192nds of a crotchet from the piece's start.
  std::vector<test::SoundingNote> sounding(int stave) const {
    std::vector<test::SoundingNote> notes;
    std::map<int, size_t> open_ties;  // tie ID: the note it goes on from
    long bar_start = 0;
    int key = 0;
    for (const Bar& bar : bars) {
      if (bar.key != -100) key = key_from_code(bar.key);
      long t = bar_start;
      std::map<int, int> signs;  // the accidentals in force in the bar, by step
      for (const Item& item : bar.multi_rest > 0 ? std::vector<Item>{} : bar.staves[stave]) {
        const long length = units(item.num, item.den);
        for (size_t i = 0; i < item.steps.size(); ++i) {
          const bool last = i + 1 == item.steps.size();
          const int step = item.steps[i];
          if (last && item.tie_end != 0) {
            test::SoundingNote& held = notes[open_ties.at(item.tie_end)];
            held.length += length;
            if (item.tie != 0) open_ties[item.tie] = open_ties.at(item.tie_end);
            continue;
          }
          if (last && item.sign != 0) signs[step] = item.sign;
          notes.push_back({t, length, 0, key_of(step, stave, key, signs.contains(step) ? signs[step] : 0)});
          if (last && item.tie != 0) open_ties[item.tie] = notes.size() - 1;
        }
        t += length;
      }
      bar_start += units(bar.num, bar.den) * std::max(1, bar.multi_rest);
    }
    return notes;
  }
};

std::string described(const test::SoundingNote& n) {
  return "key " + std::to_string(n.key) + " from " + std::to_string(n.start) + " for " +
         std::to_string(n.length);
}

// Imports the piece, translates it and reads every stave back: the faults found, each naming its
// stave and bar or note. A short first bar is a pick-up bar, whose braille holds only its notes.
// The messages shown on the way go into `messages` when it is given.
std::vector<std::string> read_back_faults(const Piece& piece, int bars_per_system,
                                          std::vector<std::string>* messages = nullptr) {
  batch::BatchSession session;
  const std::filesystem::path path = session.app().folder / "piece.nif";
  test::write_bytes(path, piece.niff(bars_per_system));
  std::ostringstream out;
  const bool ran = session.run({"open", path.string(), "translate", "write-bars", "-"}, out, out);
  if (messages != nullptr) *messages = session.app().dialogs.messages();
  if (!ran) return {"the import or translation failed: " + out.str()};
  const ScoreTables& score = session.app().app.score;

  std::vector<test::BarFrame> frames = test::bar_frames(score);
  frames.front().units =
      std::min<int>(frames.front().units, units(piece.bars.front().num, piece.bars.front().den));
  std::map<int, std::vector<std::string>> stave_bars = test::bars_by_stave(out.str());

  std::vector<std::string> faults;
  for (int s = 0; s < 2; ++s) {
    const std::string where = "stave " + std::to_string(s) + ": ";
    std::vector<std::string> stave_faults;
    std::vector<test::SoundingNote> read =
        test::read_stave(stave_bars[s], frames, s == kTreble, stave_faults);
    for (const std::string& f : stave_faults) faults.push_back(where + f);
    // A reader takes the bar's one reading: a second would leave the rhythm in doubt.
    for (const std::string& f : test::bars_not_read_one_way(stave_bars[s], frames, s == kTreble))
      faults.push_back(where + f);
    for (const test::SoundingNote& expected : piece.sounding(s)) {
      const auto found = std::find_if(read.begin(), read.end(), [&](const test::SoundingNote& r) {
        return r.key == expected.key && r.start == expected.start && r.length == expected.length;
      });
      if (found == read.end()) {
        faults.push_back(where + described(expected) + " is not in the braille");
      } else {
        read.erase(found);
      }
    }
    for (const test::SoundingNote& r : read) faults.push_back(where + described(r) + " was not in the file");
  }
  return faults;
}

Item n(std::vector<int> steps, int num, int den) { return Item{std::move(steps), num, den}; }
Item r(int num, int den) { return Item{{}, num, den}; }
Item tied(Item item, int tie, int tie_end = 0) {
  item.tie = tie;
  item.tie_end = tie_end;
  return item;
}
Item with_sign(Item item, int sign) {
  item.sign = sign;
  return item;
}
Item tuplet_of(Item item, int count) {
  item.tuplet = count;
  return item;
}

// Forty-eight bars over several systems and pages: changes of key and time, ties across bars,
// systems and pages (one from a sharpened note into a key where its letter is natural), chords,
// short notes in groups, triplets, accidentals that last to the end of their bar, rests and a
// multi-measure rest.
Piece long_piece() {
  Piece p;
  auto bar = [&](int num, int den, std::vector<Item> right, std::vector<Item> left) -> Bar& {
    p.bars.push_back(Bar{num, den, 0, 0, -100, {std::move(right), std::move(left)}});
    return p.bars.back();
  };
  // G major, 4/4.
  Bar& first = bar(1, 1, {n({2}, 1, 4), n({3}, 1, 4), n({4}, 1, 4), n({5}, 1, 4)}, {n({0, 2, 4}, 1, 1)});
  first.time_top = 4;
  first.time_bottom = 4;
  first.key = 1;
  bar(1, 1, {n({6}, 1, 8), n({7}, 1, 8), n({6}, 1, 8), n({5}, 1, 8), tied(n({4}, 1, 2), 1)},
      {n({7}, 1, 2), n({4}, 1, 2)});
  bar(1, 1, {tied(n({4}, 1, 4), 0, 1), n({3}, 1, 4), n({2}, 1, 2)}, {r(1, 1)});
  bar(1, 1,
      {tuplet_of(n({5}, 1, 12), 3), n({6}, 1, 12), n({7}, 1, 12), n({6}, 1, 4), tied(n({2, 4}, 1, 2), 2)},
      {n({0}, 1, 2), n({4}, 1, 2)});
  bar(1, 1, {tied(n({2, 4}, 1, 4), 0, 2), r(1, 4), n({5}, 1, 4), n({6}, 1, 4)}, {n({0}, 1, 1)});
  bar(1, 1, {n({7}, 1, 2), n({8}, 1, 4), n({7}, 1, 4)}, {n({2}, 1, 2), n({4}, 1, 2)});
  bar(1, 1, {n({6}, 1, 4), n({5}, 1, 8), n({4}, 1, 8), n({3}, 1, 2)}, {n({4}, 1, 1)});
  bar(1, 1, {n({2}, 1, 1)}, {n({0, 7}, 1, 1)});
  // F major, 3/4.
  for (int b = 0; b < 8; ++b) {
    Bar& three =
        b == 3 ? bar(3, 4, {n({4}, 1, 4), tied(n({5}, 1, 2), 10)}, {n({0, 4}, 1, 2), r(1, 4)})
        : b == 4
            ? bar(3, 4, {tied(n({5}, 1, 4), 0, 10), n({4}, 1, 8), n({3}, 1, 8), n({2}, 1, 4)}, {n({2}, 3, 4)})
        : b == 7
            ? bar(3, 4, {n({4}, 1, 2), tied(n({4}, 1, 4), 11)}, {n({0}, 3, 4)})
            : bar(3, 4,
                  {n({b % 5 + 1}, 1, 4), with_sign(n({4}, 1, 4), b % 2 == 0 ? 2 : 0), n({b % 4 + 2}, 1, 4)},
                  {n({b % 3}, 3, 4)});
    if (b == 0) {
      three.time_top = 3;
      three.time_bottom = 4;
      three.key = 8;
    }
  }
  // D major, 6/8: the B held over the change of key and time.
  for (int b = 0; b < 8; ++b) {
    Bar& six = bar(3, 4,
                   {b == 0 ? tied(n({4}, 1, 4), 0, 11) : n({b % 6}, 1, 4), n({3}, 1, 8), n({2}, 3, 16),
                    n({3}, 1, 16), n({4}, 1, 8)},
                   {n({0}, 3, 8), n({4}, 3, 8)});
    if (b == 0) {
      six.time_top = 6;
      six.time_bottom = 8;
      six.key = 2;
    }
  }
  // C major, 4/4: four bars' rest, then chords, dotted notes and semiquavers.
  Bar& rests = bar(1, 1, {}, {});
  rests.time_top = 4;
  rests.time_bottom = 4;
  rests.key = 0;
  rests.multi_rest = 4;
  for (int b = 0; b < 11; ++b)
    bar(1, 1,
        {n({b % 4, b % 4 + 2}, 1, 4), n({b % 5 + 1}, 3, 8),
         with_sign(n({b % 5 + 2}, 1, 8), b % 2 == 0 ? 0 : 1), n({6}, 1, 16), n({5}, 1, 16), n({4}, 1, 16),
         n({3}, 1, 16)},
        {n({b % 7}, 1, 2), r(1, 4), n({3}, 1, 4)});
  bar(1, 1, {n({6}, 1, 2), with_sign(tied(n({2, 5}, 1, 2), 20), 1)}, {tied(n({0}, 1, 1), 21)});
  // E flat major, 2/4: the chord and the bass held into it.
  Bar& two = bar(1, 2, {tied(n({2, 5}, 1, 4), 0, 20), n({6}, 1, 4)}, {tied(n({0}, 1, 2), 0, 21)});
  two.time_top = 2;
  two.time_bottom = 4;
  two.key = 10;
  for (int b = 1; b < 8; ++b)
    bar(1, 2, {n({b % 6 + 1}, 1, 8), n({b % 6 + 2}, 1, 8), n({b % 6}, 1, 4)}, {n({b % 4}, 1, 2)});
  return p;
}

// The same piece after a pick-up bar of one crotchet.
TEST(NiffImportedBraille, APickupBarReadsBackAsItsNotesAlone) {
  Piece p = long_piece();
  Bar pickup{1, 4, 4, 4, 1, {{n({4}, 1, 4)}, {r(1, 4)}}};
  p.bars.front().time_top = 0;
  p.bars.front().key = -100;
  p.bars.insert(p.bars.begin(), pickup);
  EXPECT_EQ(read_back_faults(p, 4), std::vector<std::string>{});
}

TEST(NiffImportedBraille, ALongPieceReadsBackNoteForNote) {
  const Piece piece = long_piece();
  for (int bars_per_system : {1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(testing::Message() << bars_per_system << " bars a system");
    EXPECT_EQ(read_back_faults(piece, bars_per_system), std::vector<std::string>{});
  }
}

// Time signatures no bar can be measured in (of a note no time word holds: a bottom number of 128
// or more but those of common time and alla breve) are not taken: the time before each runs on
// (4/4 before the first), so the piece reads back note for note as the one without them, and one
// message, with no error box, says they were left out.
TEST(NiffImportedBraille, TimesNoBarCanBeMeasuredInLeaveTheTimeBeforeThem) {
  Piece p = long_piece();
  ASSERT_EQ(p.bars[8].time_top, 3);  // 3/4 from bar 9
  p.bars[0].time_top = 5;
  p.bars[0].time_bottom = 255;
  p.bars[1].time_top = 3;
  p.bars[1].time_bottom = 128;
  p.bars[12].time_top = 6;
  p.bars[12].time_bottom = 200;
  std::vector<std::string> messages;
  EXPECT_EQ(read_back_faults(p, 4, &messages), std::vector<std::string>{});
  EXPECT_EQ(messages,
            std::vector<std::string>{
                "The file's time signature 5/255 and 2 others were not taken: no bar can be measured "
                "in them, and their bars are in the time before them."});
}

// A time of any note value below a hundred-and-twenty-eighth is taken, as a bar measures it, with
// no message: three sixty-fourths read back note for note, in bars of three beats; four thirds and
// five sevenths, which no notes of the file's values fill, stand in the bar records and open their
// bars with their signs.
TEST(NiffImportedBraille, TimesOfEveryNoteValueAreTaken) {
  Piece sixty_fourths;
  sixty_fourths.bars = {
      {1, 1, 4, 4, 0, {{n({2}, 1, 4), n({3}, 1, 4), n({4}, 1, 2)}, {n({0}, 1, 1)}}},
      {3, 64, 3, 64, -100, {{n({5}, 1, 64), n({4}, 1, 64), n({3}, 1, 64)}, {n({1}, 3, 64)}}},
      {3, 64, 0, 0, -100, {{n({2}, 1, 32), n({4}, 1, 64)}, {r(1, 64), n({2}, 1, 32)}}},
      {1, 1, 4, 4, -100, {{n({2}, 1, 1)}, {n({0}, 1, 1)}}},
  };
  std::vector<std::string> messages;
  EXPECT_EQ(read_back_faults(sixty_fourths, 4, &messages), std::vector<std::string>{});
  EXPECT_EQ(messages, std::vector<std::string>{});

  Piece thirds;
  thirds.bars = {
      {1, 1, 4, 4, 0, {{n({2}, 1, 1)}, {n({0}, 1, 1)}}},
      {4, 3, 4, 3, -100, {{n({2}, 1, 1)}, {n({0}, 1, 1)}}},
      {5, 7, 5, 7, -100, {{n({2}, 1, 2)}, {n({0}, 1, 2)}}},
      {1, 1, 4, 4, -100, {{n({2}, 1, 1)}, {n({0}, 1, 1)}}},
  };
  batch::BatchSession session;
  const std::filesystem::path path = session.app().folder / "thirds.nif";
  test::write_bytes(path, thirds.niff(4));
  std::ostringstream out;
  ASSERT_TRUE(session.run({"open", path.string(), "translate", "write-bars", "-"}, out, out)) << out.str();
  EXPECT_EQ(session.app().dialogs.messages(), std::vector<std::string>{});
  const ScoreTables& score = session.app().app.score;
  EXPECT_EQ(score.Bar_Table(2).TimeSig, time_sig_word(4, 3));
  EXPECT_EQ(score.Bar_Table(3).TimeSig, time_sig_word(5, 7));
  const std::vector<std::string> treble = test::bars_by_stave(out.str())[kTreble];
  ASSERT_GE(treble.size(), 3u);
  EXPECT_TRUE(treble[1].starts_with("#D3 ")) << treble[1];
  EXPECT_TRUE(treble[2].starts_with("#E7 ")) << treble[2];
}

// Braille gives one cell to a large and a small value: where the cells of a bar fill it in two
// ways, value signs leave one, in both staves, beside double-dotted values.
TEST(NiffImportedBraille, BarsWhoseCellsFillThemTwoWaysReadBackOneWay) {
  Piece p;
  // A minim and two demisemiquavers, the minim first in the upper stave and last in the lower.
  Bar first{1,
            1,
            4,
            4,
            0,
            {{n({4}, 1, 2), n({5}, 1, 32), n({6}, 1, 32), n({7}, 7, 16)},
             {n({0}, 1, 32), n({1}, 1, 32), n({2}, 1, 2), n({3}, 7, 16)}}};
  p.bars.push_back(first);
  p.bars.push_back(
      Bar{1, 1, 0, 0, -100, {{n({4}, 7, 32), n({5}, 1, 32), n({6}, 1, 2), n({7}, 1, 4)}, {r(1, 1)}}});
  EXPECT_EQ(read_back_faults(p, 4), std::vector<std::string>{});
}

}  // namespace
}  // namespace vellora
