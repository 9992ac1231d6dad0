#include "braille/layout/sign_cut.h"

#include <algorithm>

#include "braille/layout/braille_marks.h"
#include "braille/music/value_signs.h"

namespace vellora {

namespace {

// The character at i is an escape or the letter after one: it takes no cell.
bool hidden_at(std::string_view text, size_t i) {
  return text[i] == kEscape || (i > 0 && text[i - 1] == kEscape);
}

// The cells from position i on spell `sign`.
bool spells(std::string_view text, size_t i, std::string_view sign) {
  for (const char cell : sign) {
    while (i < text.size() && hidden_at(text, i)) ++i;
    if (i >= text.size() || text[i] != cell) return false;
    ++i;
  }
  return true;
}

// Where the value sign begins that the first `kept` characters end with or that a cut after them
// falls inside; `kept` when there is none. Such a sign begins at one of the last cells kept, no
// further back than a sign is long.
size_t value_sign_start(std::string_view text, size_t kept) {
  const size_t longest = std::max(music::kLargerValuesSign.size(), music::kSmallerValuesSign.size());
  size_t cell = kept;
  for (size_t looked = 0; looked < longest; ++looked) {
    while (cell > 0 && hidden_at(text, cell - 1)) --cell;
    if (cell == 0) break;
    --cell;
    for (const std::string_view sign : {music::kLargerValuesSign, music::kSmallerValuesSign})
      if (spells(text, cell, sign)) return cell;
  }
  return kept;
}

// A cell that takes augmentation dots after it: a note or a rest (a blank is none).
bool dotted_cell(char cell) {
  return in_sign_set(Braille_Note_Cells, cell) || (cell != ' ' && in_sign_set(Braille_Rest_Cells, cell));
}

// Where the note or rest begins whose augmentation dots a cut after the first `kept` characters
// would part from it; `kept` when it parts none. A dot 3 is an augmentation dot after a note or rest
// cell or after another such dot. Between a note and its dots only the fillers that keep the
// staves' columns equal are looked through: after any other sign or hidden pair (the close of a
// word expression) dot 3 parts that sign from what follows, and goes with what follows.
size_t dotted_value_start(std::string_view text, size_t kept) {
  size_t next = kept;
  while (next < text.size() && hidden_at(text, next)) ++next;
  if (next == text.size() || text[next] != kDot3) return kept;
  for (size_t cell = kept;;) {
    while (cell >= 2 && text[cell - 2] == kEscape && text[cell - 1] == kBarBarLetter) cell -= 2;
    if (cell == 0) return kept;
    --cell;
    if (text[cell] != kDot3) return dotted_cell(text[cell]) ? cell : kept;
  }
}

// A cell that belongs to the cell after it: the first cell of the in-accord sign, an accidental
// before another, before an octave mark or before a note, and an octave mark before a note.
bool belongs_to_next(char cell, char next) {
  if (cell == Braille_In_Accord_Signs[0] && next == Braille_In_Accord_Signs[1]) return true;
  if (in_sign_set(Braille_Accidentals, cell))
    return in_sign_set(Braille_Accidentals, next) || in_sign_set(Braille_Octave_Marks, next) ||
           in_sign_set(Braille_Note_Cells, next);
  return in_sign_set(Braille_Octave_Marks, cell) && in_sign_set(Braille_Note_Cells, next);
}

}  // namespace

size_t cut_before_parted_sign(std::string_view text, size_t kept) {
  kept = std::min(kept, text.size());
  // Each move takes the cut back before one sign, which may in turn belong to the cell it now ends
  // with: a value sign before an accidental, an accidental before an octave mark, an octave mark
  // before a note moved on with its dots.
  for (;;) {
    if (const size_t sign = value_sign_start(text, kept); sign < kept) {
      kept = sign;
      continue;
    }
    if (const size_t note = dotted_value_start(text, kept); note < kept) {
      kept = note;
      continue;
    }
    size_t last = kept;
    while (last > 0 && hidden_at(text, last - 1)) --last;
    size_t next = kept;
    while (next < text.size() && hidden_at(text, next)) ++next;
    if (last == 0 || next == text.size() || !belongs_to_next(text[last - 1], text[next])) return kept;
    kept = last - 1;
  }
}

}  // namespace vellora
