#pragma once
// Where two score files' texts part, for a test's message: a whole score file is too long to read.

#include <string>

namespace vellora::test {

// The first item (counted from 0, items parted by commas) in which the two texts differ, with the
// items around it, each as "this/that"; empty when the texts are the same.
std::string first_item_difference(const std::string& a, const std::string& b);

}  // namespace vellora::test
