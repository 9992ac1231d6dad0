/*
 * Gives the folder that the build compiles in as VELLORA_TEST_DATA_DIR.
 */
#include "support/test_data_folder.h"

namespace vellora::test {

std::filesystem::path test_data_folder() { return VELLORA_TEST_DATA_DIR; }

}  // namespace vellora::test
