// File > Load > Niff of any bytes, with a score open.

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora::fuzz;
  // The open score names its file in the notation window's caption; only an import makes it
  // "Untitled".
  read_into_score(data, size, "input.nif", {"File", "Load", "Niff"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& session, const std::filesystem::path&) {
                    return session.app().Form1.caption() == "Notation - Untitled";
                  });
  return 0;
}
