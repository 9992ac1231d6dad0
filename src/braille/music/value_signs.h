#pragma once
// The value signs of a part of a bar. Braille gives one cell to two values (whole and sixteenth,
// half and thirty-second, quarter and sixty-fourth, eighth and 128th); a reader tells them apart by
// the bar they must fill. Where the cells of a part can fill the bar in more than one way, signs
// say which of the two values a cell stands for, until the cells can fill it in one way only; and
// where a larger value is followed at once by the smaller value of its own cell, a sign stands
// between the two however the bar reads.
//
// The reading the signs are chosen for: each cell is its larger or its smaller value; an eighth
// cell of a note, with as many dots as the short note or rest before it that is no eighth cell and
// read as its smaller value, may carry on that note's braille group and take its value, as may the
// eighth cells after it, within the beat where the group begins (a group holds three values or
// more); a triplet's cells last two thirds of their value, those of another tuplet of n a share
// k / n (k 2, 3, 4, 6 or 8, the same through the tuplet); a lone whole rest fills any bar. A sign
// before a cell gives that cell its value and the later cells of the same form (value group) in the
// part the value it names, until another sign before a cell of that form; a cell that carries on a
// braille group still takes its group's value, but not the cell just after a sign.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vellora::music {

// The larger values (eighths and longer) and the smaller values (sixteenths and shorter).
inline constexpr std::string_view kLargerValuesSign = "^<1";
inline constexpr std::string_view kSmallerValuesSign = ",<1";

// How a cell is read.
enum class ValueRead : uint8_t { Larger, Smaller, CarriesOnGroup };

// The value sign before a cell: none, or the value it names.
enum class ValueSign : uint8_t { None, Larger, Smaller };

// A note or rest cell of a part (a chord counts once: its written note).
struct ValueCell {
  int form = 0;  // the value group: 0 eighth or 128th, 1 quarter or 64th, 2 half or 32nd, 3 whole or 16th
  int dots = 0;
  bool rest = false;
  ValueRead written = ValueRead::Larger;  // what the translation means by it
  int tuplet = 0;                         // members of the tuplet the cell belongs to, 0 for none
  bool tuplet_first = false;              // the cell opens its tuplet
};

// The cell of a duration code as written: its value group, dots and whether the code is the
// smaller value of its group; nothing for a code of no value group.
struct CodeCell {
  int form = 0;
  int dots = 0;
  bool smaller = false;
};
std::optional<CodeCell> code_cell(double duration_code);

// What a part's cells show at sight, gathered cell by cell before their values are known. Cells all
// written as larger values, or all as smaller values none of which carries on a braille group, and
// none in a tuplet other than a triplet, read otherwise only shorter, or only longer, than written:
// no other reading fills the bar the written one fills, and the part takes no sign. Only a part
// not so seen has its readings counted.
class ValueReadsAtSight {
 public:
  void add(ValueRead written, int tuplet) {
    larger_ = larger_ || written != ValueRead::Smaller;
    smaller_ = smaller_ || written != ValueRead::Larger;
    open_tuplet_ = open_tuplet_ || (tuplet > 0 && tuplet != 3);
  }
  bool one_way() const { return !(larger_ && smaller_) && !open_tuplet_; }

 private:
  bool larger_ = false;
  bool smaller_ = false;
  bool open_tuplet_ = false;
};

// The signs that stand however the bar reads: between a cell of the larger values and a smaller
// value of its own form that follows it at once (two cells alike side by side, which a reader
// should not have to part by counting the bar), and at each later change of that form's value,
// which the sign would name otherwise.
std::vector<ValueSign> required_value_signs(const std::vector<ValueCell>& cells);

// The sign before each cell that leaves the part of `bar_crotchets` crotchets, counted in beats of
// `beat_crotchets`, one reading, beside the required ones: none where the cells as written read one
// way only, or do not fill the bar as written; else the fewest signs that do, each standing, where
// that choice is left, between two values it tells apart. Nothing where no signs can: another
// reading takes only cells that carry on a braille group otherwise, and a sign before such a cell
// would end its group.
std::optional<std::vector<ValueSign>> choose_value_signs(const std::vector<ValueCell>& cells,
                                                         double bar_crotchets, double beat_crotchets);

}  // namespace vellora::music
