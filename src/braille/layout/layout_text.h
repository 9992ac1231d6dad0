#pragma once
// Blanks as the layout writes and trims them: only the blank (space) counts, as in the braille
// lines themselves.

#include <algorithm>
#include <string>

namespace vellora {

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
