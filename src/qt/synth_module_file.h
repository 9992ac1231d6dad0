#pragma once
// Where the build put the built-in synthesizer's module. The path is compiled into one file only,
// so that every other file compiles the same wherever the tree is checked out.

#include <string>

namespace vellora::qt {

std::string synth_module_file();

}  // namespace vellora::qt
