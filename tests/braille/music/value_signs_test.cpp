// The value signs of a part of a bar, for cells no import writes (the eighth and 128th share a
// cell; tuplets, double dots and groups beside them): the signs chosen leave the cells one reading
// that fills the bar, as the tests' own reader of the braille music code counts them, and a part
// that reads one way already takes none.

#include "braille/music/value_signs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "braille/music/music_signs.h"
#include "support/braille_music_reader.h"

namespace vellora {
namespace {

using music::ValueCell;
using music::ValueRead;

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
std::string braille_of(const std::vector<ValueCell>& cells,
                       const std::vector<std::optional<ValueRead>>& signs) {
  std::string out;
  int letter = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const ValueCell& c = cells[i];
    if (c.tuplet_first) out += c.tuplet == 3 ? "2" : "_" + std::to_string(c.tuplet) + "'";
    if (signs[i])
      out += *signs[i] == ValueRead::Larger ? music::kLargerValuesSign : music::kSmallerValuesSign;
    if (!c.rest && letter == 0) out += '"';  // the first note's octave
    const double code = c.written == ValueRead::Larger ? 8 + 2 * c.form : c.form == 0 ? 1 : 2 * c.form;
    out += music::Braille_Note_Cell(c.rest ? 'R' : "CDEFGAB"[letter++ % 7],
                                    c.written == ValueRead::CarriesOnGroup ? 8 : code);
    out += std::string(static_cast<size_t>(c.dots), '\'');
  }
  return out;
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
           {"a minim and a group of demisemiquavers",
            {larger(2), smaller(2), carrying(), carrying(), carrying(), smaller(2), carrying(), carrying(),
             carrying()},
            3,
            false},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<std::optional<ValueRead>> signs = music::choose_value_signs(c.cells, c.crotchets, 1.0);
    ASSERT_EQ(signs.size(), c.cells.size());
    const std::string braille = braille_of(c.cells, signs);
    SCOPED_TRACE(braille);
    EXPECT_EQ(std::any_of(signs.begin(), signs.end(), [](const auto& s) { return s.has_value(); }),
              c.signed_);
    test::BrailleMusicReader reader(true);
    std::string fault;
    EXPECT_EQ(reader.count_readings(braille, c.crotchets * test::kUnitsPerCrotchet, fault),
              std::optional<std::vector<long>>(std::vector<long>{1}))
        << fault;
  }
}

}  // namespace
}  // namespace vellora
