// The preferences file as the program reads it at start-up, and as the settings snapshot.
// What the input runs and what it is checked for: tests/support/fuzz/preferences_file_input.cpp.

#include "support/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return vellora::fuzz::run_in_target_session(vellora::fuzz::kPreferencesFileInput, data, size);
}
