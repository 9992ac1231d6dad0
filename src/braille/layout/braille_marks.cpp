#include "braille/layout/braille_marks.h"

#include <cstring>

namespace vellora {

int hidden_count(std::string_view text) {
  // Asked of every bar of a layout, most of which hold no escape: the memory search passes over
  // a run of cells at once where counting tests each.
  int escapes = 0;
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end; ++at) {
    at = static_cast<const char*>(std::memchr(at, kEscape, static_cast<size_t>(end - at)));
    if (at == nullptr) break;
    ++escapes;
  }
  return 2 * escapes;
}

size_t printed_length(std::string_view text) {
  size_t end = text.size();
  for (;;) {
    if (end > 0 && (text[end - 1] == ' ' || text[end - 1] == BarBar_Flag || text[end - 1] == Align_Pad)) {
      --end;
    } else if (end >= 2 && text[end - 2] == kEscape &&
               (text[end - 1] == kBarBarLetter || text[end - 1] == kSignsEndLetter)) {
      end -= 2;
    } else {
      return end;
    }
  }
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
