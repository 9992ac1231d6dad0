/*
 * Turns three folder macros, fixed when the program is built, into paths for callers.
 */
#include "config/build_folders.h"

namespace vellora {

std::filesystem::path source_data_folder() { return VELLORA_SOURCE_DATA_DIR; }
std::filesystem::path build_font_folder() { return VELLORA_BUILD_FONT_DIR; }
std::filesystem::path build_sound_folder() { return VELLORA_BUILD_SOUND_DIR; }

}  // namespace vellora
