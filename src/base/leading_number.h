#pragma once
// Numbers typed by the user or read from the program's text files are taken by their leading
// numeric part: " 12abc" is 12, "-3.5e1x" is -35, "abc" is 0. Blanks, tabs and line feeds are
// passed over wherever they stand, as the original number reading did ("1 2" is 12).

#include <string_view>

namespace vellora {

double leading_number(std::string_view text);

}  // namespace vellora
