#pragma once
// A measure's braille read as a braille reader takes it, unit by unit, so that a measure divided
// at a line's end is cut only between units and each piece reads on where the last one stopped.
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
// The reading looks through the layout's hidden filler pairs and fillers and takes the text of
// any measure, edited or damaged: cells it does not know go with the unit before them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellora {

class MeasureUnits {
 public:
  explicit MeasureUnits(std::string_view measure);

  std::string_view text() const { return text_; }

  // The most characters, no more than `kept` (and the hidden closing and filler pairs right after
  // them with the blanks before those, which print nothing at a line's end), after which a cut
  // falls between two units or at a blank between the words of a phrase; 0 when there is none. A
  // cut there parts no sign from what it belongs to.
  size_t cut_at_or_before(size_t kept) const;

  // The measure divided after its first `kept` characters (moved back before a hidden pair it would
  // part): the part that stays on the line and the remainder, without the blanks the line's end
  // stands for. A colour stretch cut inside (a phrase broken at a blank, a word longer than a line)
  // is closed on the line and opened again on the remainder, so that each line colours its own
  // words. `hyphen` says whether the part takes the music hyphen: not where it breaks a phrase at a
  // blank, nor where it already ends with the hyphen that sets off a long phrase.
  struct Division {
    std::string line;
    std::string remainder;
    bool hyphen = true;
  };
  Division divide(size_t kept) const;

 private:
  enum class Place : uint8_t { Inside, BetweenUnits, PhraseBlank };

  void read();
  void phrase_blanks(size_t begin, size_t end);
  size_t after_hidden_tail(size_t at) const;

  std::string_view text_;
  // For every cut position 0..size: what a cut that keeps that many characters falls at.
  std::vector<Place> places_;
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
