// File > Load > Midi of any bytes, with a score open.

#include <span>

#include "base/failure.h"
#include "midi/import_bar_fill.h"
#include "midi/midi_file.h"
#include "midi/midi_import.h"
#include "midi/tempo_map.h"
#include "support/fuzz/fuzz_inputs.h"

namespace vellora::fuzz {

namespace {

// The most bars, counted over every stave, of a score the target imports. A file the import takes
// may make a score of thousands of bars, which under the sanitizers takes a second or more to
// import, check, save and load back, where the import of its first pages already runs every step
// of it: the fuzzer spends its time on files it can run a thousand times a second. A larger file is
// read and checked as the import checks it first, and given to the program only when those checks
// refuse it.
constexpr long long kMostImportedBars = 160;

// Whether the import would take the file and make more bars of it than the target imports.
bool beyond_the_imported_bars(const uint8_t* data, std::size_t size) {
  MidiFileRead read = read_midi_file(std::span<const uint8_t>(data, size));
  if (read.refusal != MidiRefusal::None) return false;
  const int staves = read.file.Track_Count - 1;
  const int bars_per_page = import_bars_per_page(staves);
  int last_page = 0;
  try {
    if (check_bar_count(read.file, bars_per_page, &last_page) != MidiRefusal::None) return false;
    read.file.Import_Last_Page = last_page;
    read.file.Import_Bars_Per_Page = bars_per_page;
    if (check_bar_fill(read.file, bars_per_page) != MidiRefusal::None) return false;
  } catch (const Failure&) {
    return false;
  }
  return (last_page + 1LL) * bars_per_page * staves > kMostImportedBars;
}

void run_midi_file(FuzzSession& session, const uint8_t* data, std::size_t size) {
  if (beyond_the_imported_bars(data, size)) return;
  read_into_score(session, data, size, "input.mid", {"File", "Load", "Midi"}, FuzzSession::Taken::Imported,
                  [](FuzzSession& s, const std::filesystem::path& file) { return s.loaded(file); });
}

}  // namespace

const FuzzInput kMidiFileInput{"midi_file", Start::FixedScore, run_midi_file};

}  // namespace vellora::fuzz
