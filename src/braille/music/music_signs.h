#pragma once
// The cells of braille music in braille ASCII, and the characters the translation writes into a
// bar's braille besides them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vellora::music {

inline constexpr char kDot5 = '"';             // dot 5
inline constexpr char kDot3 = '\'';            // dot 3
inline constexpr char kGrave = '`';            // dot 4 as the tie's first cell; also the no-translation mark
inline constexpr char kEsc = '\x1b';           // opens and closes a colour mark pair
inline constexpr char kStaccatoHold = '\x18';  // stands for the staccato cell until doubling is done
inline constexpr char kAlignPad = '\xdf';      // filler of the bar-over-bar layout

// Colour mark pairs: ESC and an upper-case letter open a stretch, ESC and the lower-case letter
// close it.
inline constexpr std::string_view kExpressionOpen = "\x1bW";
inline constexpr std::string_view kExpressionClose = "\x1bw";
inline constexpr std::string_view kRehearsalOpen = "\x1bM";
inline constexpr std::string_view kRehearsalClose = "\x1bm";
inline constexpr std::string_view kReferenceOpen = "\x1bR";
inline constexpr std::string_view kReferenceClose = "\x1br";

// Signs written before or after a note or rest, which a reader takes with it: a sign of the span
// that ties, slurs or brackets it, and the sign that opens a part in accord or a tuplet.
inline constexpr std::string_view kInAccordSign = "<>";
inline constexpr std::string_view kTieSign = "`C";
inline constexpr std::string_view kChordTieSign = ".C";  // after a chord's last interval
inline constexpr std::string_view kSlurSign = "C";
inline constexpr std::string_view kGraceSlurSign = ";C";
inline constexpr std::string_view kBracketSlurOpen = ";B";
inline constexpr std::string_view kBracketSlurClose = "~2";
inline constexpr char kTripletSign = '2';
// A tuplet of any other number: this cell, the number in lower digits, dot 3.
inline constexpr char kTupletSignOpen = '_';

// Text framed by a mark pair.
std::string framed(std::string_view open, std::string_view text, std::string_view close);

// The cell of a note letter ("C".."B") in the value group of a duration code; a letter outside
// C..B gives the group's rest cell. Empty for a code of no value group.
std::string Braille_Note_Cell(char letter, double duration_code);

// The octave mark of octave 0..8 (middle C is octave 4). Braille has no sign for an octave beyond
// them (MIDI keys 0..11 and 120..127): such a note takes the sign of the nearest, 0 or 8.
std::string_view Braille_Octave_Mark(int octave);

// The interval sign of a second (2) to an octave (8); empty for any other number.
std::string_view Braille_Interval_Sign(int interval);

// The interval signs in the order the doubling pass takes them: second to octave.
inline constexpr std::string_view kIntervalSigns = "/+#903-";

// The finger sign of a finger bit (1, 2, 4, 8, 16, 32); empty for any other value.
std::string_view Braille_Finger_Sign(int finger_bit);

// The sign of a clef code 0..3 (treble, alto, tenor, bass); empty for any other code.
std::string_view Braille_Clef_Sign(int clef);

// The sign of a bar-line value 252..255; `sound_follows` when a note, rest or bar line follows it
// in its bar. Empty for any other value.
std::string Braille_Bar_Line_Sign(int value, bool sound_follows);

// Upper-cell digits ("A".."I", "J" for 0) and lower-cell digits ("1".."9", "0") of a whole number
// written in decimal.
std::string upper_digits(long long number);
std::string lower_digits(long long number);

// Character classes of the scans over a bar's braille, looked up in one table: a scan that asks
// several classes of every character reads one byte for it.
namespace cell_class {
inline constexpr uint8_t kNoteCell = 1;      // a note cell of any value group (rests not counted)
inline constexpr uint8_t kOctaveMark = 2;    // a cell of an octave mark
inline constexpr uint8_t kAccidental = 4;    // sharp, flat, natural
inline constexpr uint8_t kIntervalSign = 8;  // an interval sign, second to octave
inline constexpr uint8_t kRestCell = 16;     // a rest cell
inline constexpr uint8_t kFingerSign = 32;   // a cell of a finger sign
inline constexpr uint8_t kAfterNote = 64;    // dot 3, the slur and the cells that follow a note
}  // namespace cell_class

inline constexpr std::string_view kNoteCells = "DEFGHIJ?:$]\\[WNOPQRSTYZ&=(!)";
inline constexpr std::string_view kOctaveMarkCells = "@^_\".;,";
inline constexpr std::string_view kAccidentalCells = "<%*";
inline constexpr std::string_view kRestCells = "VUMX";
inline constexpr std::string_view kFingerSigns = "ABL1K";
inline constexpr std::string_view kAfterNoteCells = "'C24567";

namespace detail {
constexpr std::array<uint8_t, 256> make_cell_classes() {
  std::array<uint8_t, 256> classes{};
  auto mark = [&](std::string_view cells, uint8_t c) {
    for (char ch : cells) classes[static_cast<unsigned char>(ch)] |= c;
  };
  mark(kNoteCells, cell_class::kNoteCell);
  mark(kOctaveMarkCells, cell_class::kOctaveMark);
  mark(kAccidentalCells, cell_class::kAccidental);
  mark(kIntervalSigns, cell_class::kIntervalSign);
  mark(kRestCells, cell_class::kRestCell);
  mark(kFingerSigns, cell_class::kFingerSign);
  mark(kAfterNoteCells, cell_class::kAfterNote);
  return classes;
}
inline constexpr std::array<uint8_t, 256> kCellClasses = make_cell_classes();
}  // namespace detail

inline uint8_t cell_classes(char c) { return detail::kCellClasses[static_cast<unsigned char>(c)]; }
inline bool is_note_cell(char c) { return (cell_classes(c) & cell_class::kNoteCell) != 0; }
inline bool is_octave_mark(char c) { return (cell_classes(c) & cell_class::kOctaveMark) != 0; }
inline bool is_accidental(char c) { return (cell_classes(c) & cell_class::kAccidental) != 0; }

}  // namespace vellora::music
