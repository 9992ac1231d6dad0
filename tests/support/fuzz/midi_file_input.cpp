// File > Load > Midi of any bytes, with a score open.

#include "support/fuzz/fuzz_inputs.h"

namespace vellora::fuzz {

namespace {

void run_midi_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  read_into_score(session, data, size, "input.mid", {"File", "Load", "Midi"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& s, const std::filesystem::path& file) { return s.loaded(file); });
}

}  // namespace

const FuzzInput kMidiFileInput{"midi_file", Start::FixedScore, run_midi_file};

}  // namespace vellora::fuzz
