// File > Load > Midi of any bytes, with a score open.

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora::fuzz;
  read_into_score(
      data, size, "input.mid", {"File", "Load", "Midi"}, FuzzSession::Taken::Imported,
      [](FuzzSession& session, const std::filesystem::path& file) { return session.loaded(file); });
  return 0;
}
