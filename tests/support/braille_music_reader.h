#pragma once
// A reader of braille music for the tests, written from the braille music code itself and from
// nothing of the program's translation: it reads a bar of braille ASCII back into its parts, their
// notes and rests with their lengths and pitches, and the ties and slurs after them, so that a test
// can tell whether the braille a reader gets adds up and holds the music it was made from.
//
// It reads what braille music for a stave of one clef holds: note cells of the four value groups
// (each a large or a small value, told apart by the bar they must fill and, where that leaves a
// choice, by its beats), the value signs of the larger and the smaller values (each naming the value
// of the cell after it and of the later cells of its value group in the part, until the next sign
// before one of them), augmentation dots, rests, octave marks (a note without one lies within a
// third of the note before, or in its octave for a fourth or fifth), accidentals, intervals (a chord: the
// written note and intervals reckoned from it, each note beyond the one before; an interval doubled
// at a chord is carried through the chords after it that leave it out, next to their written note),
// ties after a note or interval, the chord tie, slurs, the full-measure in-accord sign, the triplet and
// tuplet signs, braille groups (short notes after the first written with eighth-note cells), the final bar
// line and the signs of a time or key change before the music. Anything else, any bar whose parts cannot
// all fill it, and a large value followed at once by a small one of its value group without a value sign
// between them (the code book asks for one there, the two cells looking alike), is a fault.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellora::test {

// Lengths in 192nds of a crotchet: a triplet's sixty-fourth is 8 of them.
inline constexpr int kUnitsPerCrotchet = 192;

struct ReadNote {
  int start = 0;   // units from the start of the bar
  int length = 0;  // units
  bool rest = false;
  int step = 0;                   // diatonic step of a note: octave × 7 + C 0 … B 6 (middle C is 28)
  std::optional<int> accidental;  // the sign written before it: +1 sharp, -1 flat, 0 natural, ±2 double
  bool tied = false;              // its own tie or the chord's follows it
  bool slurred = false;           // a slur sign follows it
};

struct ReadBar {
  std::vector<std::vector<ReadNote>> parts;  // in the order written; chord tones share a start
  bool final_bar_line = false;
};

class BrailleMusicReader {
 public:
  // `intervals_down`: chords are written from their highest note (treble), else from the lowest.
  explicit BrailleMusicReader(bool intervals_down) : intervals_down_(intervals_down) {}

  // Reads the next bar of the stave, which lasts `bar_units` and is counted in beats of
  // `beat_units`. A fault gives nothing, with its reason in `fault`.
  std::optional<ReadBar> read_bar(std::string_view braille, int bar_units, std::string& fault,
                                  int beat_units = kUnitsPerCrotchet);

  // How many readings of the note and rest cells of each part of the next bar fill it, heeding
  // the value signs, counted up to `limit`: the bar is read as read_bar reads it, but every reading
  // that fills the bar is counted, not only the one a reader takes. A fault gives nothing.
  std::optional<std::vector<long>> count_readings(std::string_view braille, int bar_units, std::string& fault,
                                                  int beat_units = kUnitsPerCrotchet, long limit = 1000);

 private:
  bool intervals_down_;
  // The last note written with its own cell, from which an unmarked note's octave is reckoned;
  // none after a bar of several parts, whose next bar must mark its first octave.
  std::optional<int> reference_;
};

// A note as it sounds: a chain of tied notes read as one.
struct SoundingNote {
  long start = 0;  // units from the start of the piece
  long length = 0;
  int step = 0;
  int key = 0;  // the MIDI key it sounds, its accidental, tie or key signature applied
};

// What a reader knows of a bar before reading it: its length, its key signature and its beat.
struct BarFrame {
  int units = 0;
  int key = 0;  // sharps, or flats when below 0
  int beat = kUnitsPerCrotchet;
};

// Reads a whole stave bar by bar and follows every tie to the note of the same step that begins
// where the tied note ends, in its own part. Each note's pitch is the one a braille reader takes:
// its accidental, or the tied note's, or the last accidental on its step in its part of the bar,
// or the key signature's. Faults (a bar that cannot be read or does not add up, a slur, a tie to
// nothing or to another pitch, a tie into a chord that holds its step twice where no sign tells which
// of the two goes on, the final bar line anywhere but in the last bar) go into `faults`, each naming
// its bar.
std::vector<SoundingNote> read_stave(const std::vector<std::string>& bars,
                                     const std::vector<BarFrame>& frames, bool intervals_down,
                                     std::vector<std::string>& faults);

}  // namespace vellora::test
