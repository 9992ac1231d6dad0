// Translate of the fixed score under any preferences file and any user style together.
// What the input runs and what it is checked for: tests/support/fuzz/braille_layout_input.cpp.

#include "support/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return vellora::fuzz::run_in_target_session(vellora::fuzz::kBrailleLayoutInput, data, size);
}
