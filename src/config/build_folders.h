#pragma once
// Where the build put what the program reads beside itself: the source tree's data folder and the
// folders of the fonts and sounds the build makes. The paths are compiled into one file only, so
// that every other file compiles the same wherever the tree is checked out.

#include <filesystem>

namespace vellora {

std::filesystem::path source_data_folder();
std::filesystem::path build_font_folder();
std::filesystem::path build_sound_folder();

}  // namespace vellora
