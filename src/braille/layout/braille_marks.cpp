#include "braille/layout/braille_marks.h"

#include <algorithm>

namespace vellora {

int hidden_count(std::string_view text) {
  return 2 * static_cast<int>(std::count(text.begin(), text.end(), kEscape));
}

size_t characters_of_cells(std::string_view text, long long cells) {
  long long counted = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kEscape) {
      ++i;
      continue;
    }
    if (counted == cells) return i;
    ++counted;
  }
  return text.size();
}

}  // namespace vellora
