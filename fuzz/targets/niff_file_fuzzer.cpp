// File > Load > Niff of any bytes, with a score open.

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora::fuzz;
  static FuzzSession session(Start::FixedScore);
  // The open score names its file in the notation window's caption; only an import makes it
  // "Untitled".
  read_into_score(session, data, size, "input.nif", {"File", "Load", "Niff"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& s, const std::filesystem::path&) {
                    return s.app().Form1.caption() == "Notation - Untitled";
                  });
  return 0;
}
