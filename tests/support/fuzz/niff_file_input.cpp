// File > Load > Niff of any bytes, with a score open.

#include "support/fuzz/fuzz_inputs.h"

namespace vellora::fuzz {

namespace {

void run_niff_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  // The open score names its file in the notation window's caption; only an import makes it
  // "Untitled".
  read_into_score(session, data, size, "input.nif", {"File", "Load", "Niff"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& s, const std::filesystem::path&) {
                    return s.app().notation_window.caption() == "Notation - Untitled";
                  });
}

}  // namespace

const FuzzInput kNiffFileInput{"niff_file", Start::FixedScore, run_niff_file};

}  // namespace vellora::fuzz
