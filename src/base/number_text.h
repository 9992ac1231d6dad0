#pragma once
// Numbers that the program writes into boxes and files: plain numerals, no leading blank, a point
// as the decimal sign whatever the desktop's locale ("16", "-3", "1.5", "2.328125").

#include <string>

namespace vellora {

std::string number_text(double value);

}  // namespace vellora
