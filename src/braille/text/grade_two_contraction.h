#pragma once
// gdtwo_Trans: grade 2 literary braille contractions, in braille ASCII, by an ordered table of
// find strings and replacements applied one row after another through the replace-all in context.

#include <array>
#include <string_view>

#include "braille/text/literary_text.h"

namespace vellora {

struct ContractionRow {
  std::string_view find;
  std::string_view repl;
};

// The rows in their order, row n at index n - 1.
extern const std::array<ContractionRow, 225> gdtwo_Contraction_Table;

// Contracts the working text: a blank is put before and after it, it is upper-cased, every row
// runs, and the leading blank is taken off again (the trailing one stays unless a joining row
// took it).
void gdtwo_Trans(literary::Text& gdtwo_Text);

}  // namespace vellora
