#pragma once
// A measure's braille read as a braille reader takes it, unit by unit, so that a measure divided
// at a line's end is cut between two units wherever one ends on the line, and each piece reads on
// where the last one stopped. Only a unit longer than the room the line leaves it is cut inside.
//
// A unit is a note or rest with every sign written before it that belongs to it (the value sign,
// a tuplet sign, the in-accord sign that opens its part, a grace sign, articulations, an ornament,
// accidentals and the octave mark) and every sign after it (augmentation dots, fingering, the
// intervals of its chord each with its own accidentals and octave mark, slurs, a tie or the chord
// tie, a fermata, a tremolo); a word expression with its marks and the dot 3 that ends it; or a
// sign that stands alone (a bar line, a clef, an ending, a number, the repeat sign), with the dot 3
// that ends it. Blanks stand between units, and a phrase of words may also be broken at a blank
// between two of its words, where the line needs no music hyphen: literary text runs on to the next
// line at a blank. The music hyphen and blank that set off a long phrase end the music before it.
//
// A unit longer than a line is read sign by sign: a reader reads on where the line before stopped
// after a tuplet sign, before an interval of a chord and before a tie, and between any two signs
// less well; a sign of several cells, an accidental or octave mark with its note, a dot 3 with the
// sign it goes with, are never parted.
//
// The reading looks through the layout's hidden filler pairs and fillers and takes the text of
// any measure, edited or damaged: cells it does not know go with the unit before them.
//
// A cut is the number of the measure's characters that stay on the line. Its bounds are counted
// alike: `most`, the most characters the line may keep, and `floor`, the characters that stay
// whatever the cut (the signs that open a line, never parted from the music after them), which a
// cut keeps more than.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellora {

class MeasureUnits {
 public:
  // Where the text read begins: at the start of a measure (or between two of its units), or, in
  // the remainder of a measure cut inside a unit, after a note or rest whose signs go on (its
  // intervals, fingering, slurs, tie) or after any other sign (the dot 3 that ends it goes on).
  enum class ReadFrom : uint8_t { MeasureStart, AfterNote, AfterSign };

  explicit MeasureUnits(std::string_view measure, ReadFrom from = ReadFrom::MeasureStart);

  std::string_view text() const { return text_; }

  // The last cut, keeping no more than `most` characters (and the hidden closing and filler pairs
  // right after them with the blanks before those, which print nothing at a line's end), that falls
  // between two units or at a blank between the words of a phrase; 0 when there is none. A cut
  // there parts no sign from what it belongs to.
  size_t cut_at_or_before(size_t most) const;

  // Where a line that holds no more than `most` characters of the measure ends, keeping more than
  // its first `floor`: at the last place between two units that fits (cut_at_or_before); where the
  // unit there is too long for the line, at the last place inside it that a reader reads on from
  // (after a tuplet sign, before an interval of a chord with its accidentals and octave mark, before
  // a tie or chord tie); else between the last two signs that fit, never inside a sign of two cells
  // or more, nor parting an accidental or octave mark from its note or interval or a dot 3 from the
  // sign it goes with; and only inside a sign longer than the line, after `most` characters.
  size_t line_end(size_t most, size_t floor) const;

  // The measure divided after its first `cut` characters (moved back before a hidden pair it would
  // part): the part that stays on the line and the remainder, without the blanks the line's end
  // stands for. A colour stretch cut inside (a phrase broken at a blank, a word longer than a line)
  // is closed on the line and opened again on the remainder, so that each line colours its own
  // words. `hyphen` says whether the part takes the music hyphen: not where it breaks a phrase at a
  // blank, nor where it already ends with the hyphen that sets off a long phrase.
  struct Division {
    std::string line;
    std::string remainder;
    bool hyphen = true;
    // Where the remainder is read from, to be cut again.
    ReadFrom remainder_from = ReadFrom::MeasureStart;
  };
  Division divide(size_t cut) const;

 private:
  // What a cut that keeps a number of characters falls at, the worst first.
  enum class Place : uint8_t { Inside, BetweenSigns, ReadOn, BetweenUnits, PhraseBlank };

  void read(ReadFrom from);
  // The last cut, keeping no more than `most` characters and more than `floor`, that falls at a
  // place no worse than `least`; 0 when there is none.
  size_t last_place(size_t most, size_t floor, Place least) const;
  void phrase_blanks(size_t begin, size_t end);
  size_t after_hidden_tail(size_t at) const;

  std::string_view text_;
  // For every cut position 0..size: what a cut that keeps that many characters falls at.
  std::vector<Place> places_;
  // For every cut position: where a remainder that begins there is read from.
  std::vector<ReadFrom> read_from_;
  // The colour stretches, each from its opening pair to the end of its closing pair.
  struct Frame {
    size_t begin = 0;
    size_t end = 0;
  };
  std::vector<Frame> frames_;
  // The positions right after a music hyphen that ends a unit.
  std::vector<size_t> hyphen_ends_;
};

}  // namespace vellora
