#pragma once
// The braille title page as document lines.

#include <string>
#include <string_view>
#include <vector>

namespace vellora {

// The lines of a braille title (lines ended by CR LF). An empty line becomes a single blank, a
// blank document line; a last line without a line end is a line too.
std::vector<std::string> title_lines(std::string_view title_braille);

}  // namespace vellora
