#pragma once
// The tests' fixtures folder (tests/data). Its path is compiled into one file only, so that every
// other test compiles the same wherever the tree is checked out.

#include <filesystem>

namespace vellora::test {

std::filesystem::path test_data_folder();

}  // namespace vellora::test
