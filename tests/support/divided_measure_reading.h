#pragma once
// How a braille reader reads a measure divided over several lines, for the tests: the units the
// measure's cells form, read from the braille music code and from nothing of the program's layout,
// and whether the lines of a divided measure, read one after the other, read as the whole measure.
//
// A unit is a note or rest with the signs written before it that belong to it (the in-accord sign
// opening its part, a value sign, a tuplet sign, accidentals, an octave mark) and after it (its
// augmentation dots, fingering, slurs, tie, the intervals of its chord each with its own
// accidentals and octave mark, the chord tie); a word or phrase with its word signs and the dot 3
// that ends it, the music hyphen and blank before a long phrase belonging to the music before
// them; an ending, a clef or a bar line with the dot 3 after it; a time or key signature. The words
// of expressions are written in lower-case letters, which no sign of the music uses.
//
// A unit too long for a line is divided between two of its signs, never inside one: the signs of
// two cells or more (the in-accord sign, a value sign, a tuplet sign, a tie or chord tie, a bracket
// slur's sign, a finger sign), an accidental or octave mark with the note or interval it stands
// before, a note or rest with its dots, a word or phrase, a clef or ending with the dot 3 that
// ends it, the dot 3 with what it parts from the blank before it, a signature, a bar line. A reader
// reads on best after a tuplet sign, before an interval and before a tie or chord tie.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellora::test {

struct MeasureUnitReading {
  // For every position 0..size of the measure: a line may end after that many characters, the
  // next beginning with the rest of the measure.
  std::vector<bool> line_may_end;
  // A blank between two words of a phrase: a line may end before it without the music hyphen,
  // the next beginning with the next word.
  std::vector<bool> phrase_blank;
  // The measure's own music hyphen (before a long phrase) ends here: a line that ends here takes
  // no other.
  std::vector<bool> own_hyphen_end;
  // Inside a unit: a sign ends here and another begins.
  std::vector<bool> sign_end;
  // Inside a unit: a reader reads on from a line that ends here (after a tuplet sign, before an
  // interval, before a tie or chord tie).
  std::vector<bool> reads_on;
};

// Reads a measure's braille as the braille window shows it (braille ASCII, blanks, lower-case
// words). A cell the reading does not know, or a sign with nothing to belong to, gives nothing, with
// its reason in `fault`.
std::optional<MeasureUnitReading> read_measure_units(std::string_view measure, std::string& fault);

// The cells of the longest stretch of the measure between two places a line may end: its longest
// unit, or the longest word of a phrase.
size_t longest_unit(const MeasureUnitReading& reading);

// Whether `lines` (each without its indent and trailing blanks) read as `whole`: every line but the
// last ends with the music hyphen, unless it breaks a phrase at a blank or ends with the measure's
// own hyphen; without those hyphens, the blanks a line end stands for put back, the lines are the
// measure. Every line ends between two units or at a blank of a phrase, but inside a unit longer
// than `room` cells, the most a line holds of the measure: there it ends between two whole signs,
// where a reader reads on if the line holds such a place of the unit, and inside a sign only where
// that sign is longer than `room` too. The reason when they do not; empty when they do.
std::string divided_measure_fault(const std::vector<std::string>& lines, const std::string& whole,
                                  size_t room);

}  // namespace vellora::test
