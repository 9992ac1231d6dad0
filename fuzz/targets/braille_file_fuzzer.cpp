// File > Load > Braille of any bytes, with a score open: the window shows the file's text, and
// the score is left alone; a file that loads is then edited with the keys its bytes after its last
// line end give, saved and loaded back.
// What the input runs and what it is checked for: tests/support/fuzz/braille_file_input.cpp.

#include "support/fuzz/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return vellora::fuzz::run_in_target_session(vellora::fuzz::kBrailleFileInput, data, size);
}
