// File > Load > Midi of any bytes, with a score open.

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora::fuzz;
  static FuzzSession session(Start::FixedScore);
  read_into_score(session, data, size, "input.mid", {"File", "Load", "Midi"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& s, const std::filesystem::path& file) { return s.loaded(file); });
  return 0;
}
