// File > Load > Vellora of any bytes (every version, the title page inside), with a score open.

#include "support/fuzz/fuzz_inputs.h"

namespace vellora::fuzz {

namespace {

void run_score_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  read_into_score(session, data, size, "input.vel", {"VelloraLoad"}, FuzzSession::Taken::Loaded,
                  [](FuzzSession& s, const std::filesystem::path& file) { return s.loaded(file); });
}

}  // namespace

const FuzzInput kScoreFileInput{"score_file", Start::FixedScore, run_score_file};

}  // namespace vellora::fuzz
