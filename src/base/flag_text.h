#pragma once
// Flags in the program's text files are written "True" or "False"; only the exact text "True"
// reads back as true.

#include <string>
#include <string_view>

namespace vellora {

inline const char* flag_text(bool value) { return value ? "True" : "False"; }
inline bool read_flag(std::string_view text) { return text == "True"; }

}  // namespace vellora
