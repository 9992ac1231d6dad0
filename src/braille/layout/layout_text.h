#pragma once
// Text as the layout reads and writes it: positions counted from 1, as the layout's cuts count
// them, and blanks, where only the blank (space) counts, as in the braille lines themselves.

#include <algorithm>
#include <string>
#include <string_view>

namespace vellora {

// The character at a position counted from 1; '\0' outside the text.
inline char char_at(std::string_view text, long long position) {
  if (position < 1 || position > static_cast<long long>(text.size())) return '\0';
  return text[static_cast<size_t>(position - 1)];
}

// `count` blanks; none for a count below one.
inline std::string spaces(long long count) {
  return std::string(static_cast<size_t>(std::max(0LL, count)), ' ');
}

inline void trim_right(std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

inline void trim_left(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

inline std::string trimmed_right(std::string text) {
  trim_right(text);
  return text;
}

inline std::string trimmed_left(std::string text) {
  trim_left(text);
  return text;
}

}  // namespace vellora
