#pragma once
// The characters that travel inside braille strings besides the cells themselves: the page-end
// mark of the document, the layout's fillers and line kinds, and the escape-letter pairs that
// colour stretches of the braille window.
//
// The bar-over-bar fillers are control codes of their own, never a character a user can type or a
// stave name or expression text can hold, and never the page-end mark: a filler that escaped into
// the document would otherwise be taken for a page end and its line deleted by the pagination.

#include <string>
#include <string_view>

namespace vellora {

inline constexpr char Page_End_Mark = '\x01';
inline constexpr char BarBar_Flag = '\x02';
inline constexpr char Align_Pad = '\x03';
inline constexpr char Section_Break_Line = '\x0F';
inline constexpr char Centre_Line = '\x10';
inline constexpr char kEscape = '\x1B';

inline constexpr std::string_view kLineEnd = "\r\n";

// The dot-5 cell: the music hyphen of a divided measure and part of several signs.
inline constexpr char kDot5 = '"';
inline constexpr char kDot3 = '\'';

// A colour pair: escape + upper-case letter opens the stretch, escape + the lower-case letter
// closes it. Mark_BarBar is a single escape "d" that only keeps the columns of the staves equal.
struct ColourMark {
  char letter;  // the opening letter; the closing one is its lower case
  int red, green, blue;
};
inline constexpr ColourMark Mark_Lyric{'L', 255, 0, 255};
inline constexpr ColourMark Mark_Expression{'W', 0, 0, 255};
inline constexpr ColourMark Mark_Rehearsal{'M', 0, 0, 255};
inline constexpr ColourMark Mark_Reference{'R', 255, 0, 0};
// Resolved in this order.
inline constexpr ColourMark Braille_Colour_Marks[] = {Mark_Lyric, Mark_Expression, Mark_Rehearsal,
                                                      Mark_Reference};
inline constexpr char kBarBarLetter = 'd';

inline std::string mark_open(const ColourMark& mark) { return {kEscape, mark.letter}; }
inline std::string mark_close(const ColourMark& mark) {
  return {kEscape, static_cast<char>(mark.letter - 'A' + 'a')};
}
inline const std::string Mark_BarBar{kEscape, kBarBarLetter};
// A hidden pair after the signs that open a bar-over-bar line (stave name, clef and hand signs): a
// measure divided on that line is never cut before it, so the signs stay whole and have music
// after them. It goes with the fillers when the line is written.
inline constexpr char kSignsEndLetter = 'e';
inline const std::string Mark_Signs_End{kEscape, kSignsEndLetter};

// Sign sets of the braille music code that the layout looks for when it divides a measure or
// decides whether a line start needs a separator.
inline constexpr std::string_view Braille_Octave_Marks = "@\",^.;_";
inline constexpr std::string_view Braille_Note_Cells = "YZ&=(!)NOPQRST?:$]\\[WDEFGHIJ";
inline constexpr std::string_view Braille_Rest_Cells = "VUMX ";
inline constexpr std::string_view Braille_Accidentals = "<%*";
inline constexpr std::string_view Braille_In_Accord_Signs = "<>";

// Whether a sign set holds the cell c; '\0', which stands for no cell, is in none.
inline bool in_sign_set(std::string_view set, char c) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}

// Hidden characters of a string: two for every escape character (the escape and its letter).
int hidden_count(std::string_view text);

// The cells a string takes on a braille line: its characters less the hidden ones.
inline long long visible_cells(std::string_view text) {
  return static_cast<long long>(text.size()) - hidden_count(text);
}

// How many characters from the start of a string hold all it prints: the blanks, fillers and
// filler pairs after its last cell left out (a colour mark there stays, closing its stretch).
size_t printed_length(std::string_view text);

// How many characters from the start of a string hold its first `cells` cells, mark pairs taking
// none and never cut in two; the whole string when it holds fewer.
size_t characters_of_cells(std::string_view text, long long cells);

}  // namespace vellora
