// A sequence of edits on a score made for the input, which the program then saves and loads back.
// What the input runs and what it is checked for: tests/support/fuzz/edit_sequence_input.cpp.

#include "support/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return vellora::fuzz::run_in_target_session(vellora::fuzz::kEditSequenceInput, data, size);
}
