// The value signs of a part of a bar, for cells no import writes (the eighth and 128th share a
// cell; tuplets, double dots and groups beside them): the signs chosen leave the cells one reading
// that fills the bar, as the tests' own reader of the braille music code counts them, and a part
// that reads one way already takes none.

#include "braille/music/value_signs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "braille/music/music_signs.h"
#include "support/braille_music_reader.h"

namespace vellora {
namespace {

using music::ValueCell;
using music::ValueRead;
using music::ValueSign;

ValueCell larger(int form, int dots = 0) {
  return {.form = form, .dots = dots, .written = ValueRead::Larger};
}
ValueCell smaller(int form, int dots = 0) {
  return {.form = form, .dots = dots, .written = ValueRead::Smaller};
}
ValueCell carrying() { return {.form = 0, .written = ValueRead::CarriesOnGroup}; }
ValueCell rest(ValueCell cell) {
  cell.rest = true;
  return cell;
}
ValueCell in_tuplet(ValueCell cell, int members, bool first) {
  cell.tuplet = members;
  cell.tuplet_first = first;
  return cell;
}

// The braille of the cells, notes rising from middle C, the first one with its octave mark, the signs
// before them.
std::string braille_of(const std::vector<ValueCell>& cells, const std::vector<ValueSign>& signs) {
  std::string out;
  int letter = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const ValueCell& c = cells[i];
    if (c.tuplet_first) out += c.tuplet == 3 ? "2" : "_" + std::to_string(c.tuplet) + "'";
    if (signs[i] != ValueSign::None)
      out += signs[i] == ValueSign::Larger ? music::kLargerValuesSign : music::kSmallerValuesSign;
    if (!c.rest && letter == 0) out += '"';  // the first note's octave
    const double code = c.written == ValueRead::Larger ? 8 + 2 * c.form : c.form == 0 ? 1 : 2 * c.form;
    out += music::Braille_Note_Cell(c.rest ? 'R' : "CDEFGAB"[letter++ % 7],
                                    c.written == ValueRead::CarriesOnGroup ? 8 : code);
    out += std::string(static_cast<size_t>(c.dots), '\'');
  }
  return out;
}

// Two semiquaver triplets, four semiquavers, a third triplet and a quaver, each triplet and the
// four semiquavers a braille group (`grouped`) or each note its own cell.
std::vector<ValueCell> semiquaver_triplets_and_semiquavers(bool grouped) {
  const ValueCell follower = grouped ? carrying() : smaller(3);
  std::vector<ValueCell> cells;
  const auto triplet = [&] {
    cells.push_back(in_tuplet(smaller(3), 3, true));
    cells.push_back(in_tuplet(follower, 3, false));
    cells.push_back(in_tuplet(follower, 3, false));
  };
  triplet();
  triplet();
  cells.insert(cells.end(), {smaller(3), follower, follower, follower});
  triplet();
  cells.push_back(larger(0));
  return cells;
}

struct SignCase {
  const char* name;
  std::vector<ValueCell> cells;
  int crotchets;
  bool signed_;  // whether the part takes any sign
};

TEST(ValueSigns, LeaveEveryPartOneReadingAndACertainOneAsItIs) {
  for (const SignCase& c : std::vector<SignCase>{
           {"a quaver and two 128ths, then a hemidemisemiquaver beside a crotchet",
            {larger(0), smaller(0), smaller(0), smaller(1), larger(1), smaller(3), smaller(2)},
            2,
            true},
           {"a double-dotted minim, a double-dotted and a dotted demisemiquaver",
            {larger(2, 2), smaller(2, 2), smaller(2, 1), rest(smaller(1, 1))},
            4,
            true},
           {"a quaver triplet beside a minim and demisemiquavers",
            {in_tuplet(larger(0), 3, true), in_tuplet(larger(0), 3, false), in_tuplet(larger(0), 3, false),
             larger(2), smaller(2), smaller(2), larger(0, 1)},
            4,
            true},
           {"a group of semiquavers beside a minim and demisemiquavers",
            {larger(2), smaller(2), smaller(2), larger(0, 1), smaller(3), carrying(), carrying(), carrying()},
            4,
            true},
           {"a triplet of semiquaver rests before a minim, a quaver and a quaver triplet",
            {in_tuplet(rest(smaller(3)), 3, true), in_tuplet(rest(smaller(3)), 3, false),
             in_tuplet(rest(smaller(3)), 3, false), larger(2), larger(0), in_tuplet(larger(0), 3, true),
             in_tuplet(rest(larger(0)), 3, false), in_tuplet(rest(larger(0)), 3, false)},
            4,
            true},
           {"crotchets and a minim", {larger(1), larger(1), larger(2)}, 4, false},
           // The bar reads one way as it is, but the minim is followed at once by a demisemiquaver.
           {"a minim and groups of demisemiquavers",
            {larger(2), smaller(2), carrying(), carrying(), carrying(), smaller(2), carrying(), carrying(),
             carrying()},
            3,
            true},
           {"a crotchet, a group of demisemiquavers and a dotted crotchet",
            {larger(1), smaller(2), carrying(), carrying(), carrying(), larger(1, 1)},
            3,
            false},
           {"semiquaver triplets and semiquavers, each note its own cell, before a quaver",
            semiquaver_triplets_and_semiquavers(false), 3, false},
       }) {
    SCOPED_TRACE(c.name);
    const std::optional<std::vector<ValueSign>> chosen = music::choose_value_signs(c.cells, c.crotchets, 1.0);
    ASSERT_TRUE(chosen.has_value());
    const std::vector<ValueSign>& signs = *chosen;
    ASSERT_EQ(signs.size(), c.cells.size());
    const std::string braille = braille_of(c.cells, signs);
    SCOPED_TRACE(braille);
    EXPECT_EQ(std::any_of(signs.begin(), signs.end(), [](ValueSign s) { return s != ValueSign::None; }),
              c.signed_);
    test::BrailleMusicReader reader(true);
    std::string fault;
    EXPECT_EQ(reader.count_readings(braille, c.crotchets * test::kUnitsPerCrotchet, fault),
              std::optional<std::vector<long>>(std::vector<long>{1}))
        << fault;
  }
}

// Grouped, the triplets may read as a semiquaver and two quavers, or a semiquaver and two 128ths,
// whatever signs stand before the cells that may take one: a sign before a cell of a group would
// end the group.
TEST(ValueSigns, AreNoneThatTellGroupsReadInMoreWaysThanOne) {
  const std::vector<ValueCell> cells = semiquaver_triplets_and_semiquavers(true);
  test::BrailleMusicReader reader(true);
  std::string fault;
  const std::optional<std::vector<long>> counts = reader.count_readings(
      braille_of(cells, std::vector<ValueSign>(cells.size())), 3 * test::kUnitsPerCrotchet, fault);
  ASSERT_TRUE(counts.has_value()) << fault;
  EXPECT_GT(counts->at(0), 1);
  EXPECT_EQ(music::choose_value_signs(cells, 3, 1.0), std::nullopt);
}

// The written length of cells none of which carries on a group, in the reader's units.
int written_units(const std::vector<ValueCell>& cells) {
  int units = 0;
  for (const ValueCell& c : cells) {
    // An eighth is half a crotchet, a 128th a sixteenth of that; each value group doubles them.
    const int plain = (c.written == ValueRead::Larger ? test::kUnitsPerCrotchet / 2 : 6) << c.form;
    int length = plain;
    for (int d = 1; d <= c.dots; ++d) length += plain >> d;
    units += c.tuplet == 3 ? length * 2 / 3 : length;
  }
  return units;
}

// A part is passed over at sight only where its cells are of one kind, larger or smaller values
// and none in a tuplet but a triplet, and then no other reading fills the bar they fill.
TEST(ValueSigns, ArePassedOverAtSightOnlyWhereNoOtherReadingFillsTheBar) {
  struct AtSightCase {
    const char* name;
    std::vector<ValueCell> cells;
    bool one_way;
  };
  for (const AtSightCase& c : std::vector<AtSightCase>{
           {"a crotchet, a dotted quaver, a quaver triplet, a double-dotted crotchet and a quaver rest",
            {larger(1), larger(0, 1), in_tuplet(larger(0), 3, true), in_tuplet(larger(0), 3, false),
             in_tuplet(rest(larger(0)), 3, false), larger(1, 2), rest(larger(0))},
            true},
           {"a dotted semiquaver, demisemiquavers, 64ths and 128ths",
            {smaller(3, 1), smaller(3), smaller(1), smaller(1), rest(smaller(2)), smaller(0), smaller(0),
             smaller(1)},
            true},
           {"a semiquaver triplet and demisemiquavers",
            {in_tuplet(smaller(3), 3, true), in_tuplet(smaller(3), 3, false), in_tuplet(smaller(3), 3, false),
             smaller(2), smaller(2), smaller(3)},
            true},
           {"a minim and demisemiquavers", {larger(2), smaller(2), smaller(2)}, false},
           {"a semiquaver group", {smaller(3), carrying(), carrying(), carrying()}, false},
           {"a quaver quintuplet",
            {in_tuplet(larger(0), 5, true), in_tuplet(larger(0), 5, false), in_tuplet(larger(0), 5, false),
             in_tuplet(larger(0), 5, false), in_tuplet(larger(0), 5, false)},
            false},
       }) {
    SCOPED_TRACE(c.name);
    music::ValueReadsAtSight at_sight;
    for (const ValueCell& cell : c.cells) at_sight.add(cell.written, cell.tuplet);
    EXPECT_EQ(at_sight.one_way(), c.one_way);
    if (!c.one_way) continue;
    const std::string braille = braille_of(c.cells, std::vector<ValueSign>(c.cells.size()));
    SCOPED_TRACE(braille);
    test::BrailleMusicReader reader(true);
    std::string fault;
    EXPECT_EQ(reader.count_readings(braille, written_units(c.cells), fault),
              std::optional<std::vector<long>>(std::vector<long>{1}))
        << fault;
    const double crotchets = static_cast<double>(written_units(c.cells)) / test::kUnitsPerCrotchet;
    EXPECT_EQ(music::choose_value_signs(c.cells, crotchets, 1.0),
              std::optional<std::vector<ValueSign>>(std::vector<ValueSign>(c.cells.size())));
  }
}

// Parts made at random of the four value cells, larger and smaller, notes and rests, some dotted,
// each filling a bar of its own length: wherever a larger value is followed at once by the smaller
// value of its own cell (a half and a thirty-second, a whole and a sixteenth, a quarter and a
// sixty-fourth, an eighth and a 128th), the sign for the smaller values stands between them, however
// the bar reads; and the tests' reader reads the part one way, as written.
TEST(ValueSigns, StandBetweenALargerValueAndTheSmallerValueOfItsCellAfterIt) {
  std::mt19937 random(102);
  const auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
  int signed_between = 0;
  for (int n = 0; n < 3000; ++n) {
    std::vector<ValueCell> cells;
    const int count = 2 + pick(6);
    for (int i = 0; i < count; ++i) {
      // One cell in three repeats the form of the cell before, so that larger and smaller values of
      // one cell meet often.
      const int form = i > 0 && pick(3) == 0 ? cells.back().form : pick(4);
      ValueCell cell =
          pick(2) == 0 ? larger(form, pick(4) == 0 ? 1 : 0) : smaller(form, pick(4) == 0 ? 1 : 0);
      cells.push_back(pick(5) == 0 ? rest(cell) : cell);
    }
    const std::vector<ValueSign> unsigned_cells(cells.size());
    SCOPED_TRACE(braille_of(cells, unsigned_cells));
    const int units = written_units(cells);
    const std::optional<std::vector<ValueSign>> chosen =
        music::choose_value_signs(cells, static_cast<double>(units) / test::kUnitsPerCrotchet, 1.0);
    ASSERT_TRUE(chosen.has_value());
    const std::vector<ValueSign>& signs = *chosen;
    for (size_t i = 1; i < cells.size(); ++i)
      if (cells[i - 1].form == cells[i].form && cells[i - 1].written == ValueRead::Larger &&
          cells[i].written == ValueRead::Smaller) {
        EXPECT_EQ(signs[i], ValueSign::Smaller) << "cell " << i;
        ++signed_between;
      }
    const std::string braille = braille_of(cells, signs);
    SCOPED_TRACE(braille);
    test::BrailleMusicReader reader(true);
    std::string fault;
    const std::optional<test::ReadBar> bar = reader.read_bar(braille, units, fault);
    ASSERT_TRUE(bar.has_value()) << fault;
    ASSERT_EQ(bar->parts.size(), 1U);
    std::vector<int> lengths;
    for (const test::ReadNote& note : bar->parts[0]) lengths.push_back(note.length);
    std::vector<int> written;
    for (const ValueCell& c : cells) written.push_back(written_units({c}));
    EXPECT_EQ(lengths, written);
    EXPECT_EQ(test::BrailleMusicReader(true).count_readings(braille, units, fault),
              std::optional<std::vector<long>>(std::vector<long>{1}))
        << fault;
  }
  // The parts hold the case the rule is for.
  EXPECT_GT(signed_between, 1000);
}

// A duration code is a value cell exactly where the translation writes a note cell for it, in the
// value group of that cell (every code in eighths around and between the values), with its dots.
TEST(ValueSigns, ReadACodeAsACellWhereItHasANoteCell) {
  for (int eighths = 0; eighths <= 8 * 17; ++eighths) {
    const double code = eighths / 8.0;
    SCOPED_TRACE(code);
    const std::string note_cell = music::Braille_Note_Cell('C', code);
    const std::optional<music::CodeCell> cell = music::code_cell(code);
    ASSERT_EQ(cell.has_value(), !note_cell.empty());
    if (!cell) continue;
    EXPECT_EQ(cell->smaller, code < 8);
    EXPECT_EQ(music::Braille_Note_Cell('C', 8 + 2 * cell->form), note_cell);
  }
  struct Dotted {
    double code;
    int form;
    int dots;
  };
  for (const Dotted d : {Dotted{4, 2, 0}, Dotted{9.75, 0, 3}, Dotted{3.5, 1, 2}, Dotted{15, 3, 1}}) {
    const std::optional<music::CodeCell> cell = music::code_cell(d.code);
    ASSERT_TRUE(cell.has_value()) << d.code;
    EXPECT_EQ(cell->form, d.form) << d.code;
    EXPECT_EQ(cell->dots, d.dots) << d.code;
  }
}

}  // namespace
}  // namespace vellora
