/*
 * One pass over the clipboard's bytes builds the text to paste; a byte that matches no branch is
 * left out.
 */
#include "braille/text/braille_paste_filter.h"

namespace vellora {

std::string keep_braille_ascii(std::string_view clipboard_text) {
  std::string kept;
  kept.reserve(clipboard_text.size());
  for (std::size_t i = 0; i < clipboard_text.size(); ++i) {
    const auto c = static_cast<unsigned char>(clipboard_text[i]);
    if (c == '\r' || c == '\n') {
      // CR LF is one line end, not two.
      if (c == '\r' && i + 1 < clipboard_text.size() && clipboard_text[i + 1] == '\n') ++i;
      kept += "\r\n";
    } else if (c >= 32 && c <= 95) {
      kept += static_cast<char>(c);
    } else if (c >= 96 && c <= 126) {
      // The same cell lies 32 lower: 'a' (97) becomes 'A' (65), '~' (126) becomes '^' (94).
      kept += static_cast<char>(c - 32);
    }
  }
  return kept;
}

}  // namespace vellora
