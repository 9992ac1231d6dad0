#include "braille/layout/value_sign_cut.h"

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

}  // namespace

size_t cut_before_value_sign(std::string_view text, size_t kept) {
  kept = std::min(kept, text.size());
  // A sign that the kept part ends with, or that the cut falls inside, begins at one of the last
  // cells kept, no further back than a sign is long.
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

}  // namespace vellora
