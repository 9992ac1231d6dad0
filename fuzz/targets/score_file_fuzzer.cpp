// File > Load > Vellora of any bytes (every version, the title page inside), with a score open.
// What the input runs and what it is checked for: tests/support/fuzz/score_file_input.cpp.

#include "support/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return vellora::fuzz::run_in_target_session(vellora::fuzz::kScoreFileInput, data, size);
}
