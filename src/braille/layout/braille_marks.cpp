#include "braille/layout/braille_marks.h"

#include <algorithm>

namespace vellora {

int hidden_count(std::string_view text) {
  return 2 * static_cast<int>(std::count(text.begin(), text.end(), kEscape));
}

}  // namespace vellora
