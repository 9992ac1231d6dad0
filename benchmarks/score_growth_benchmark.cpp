// Import, translation and layout of generated pieces of growing length, as the user does them
// (File > Load > Midi, then Translate): the time per bar should not grow with the length. Also the
// reading of a MIDI file alone (bytes to decoded track events), in bytes per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fresh_process.h"
#include "generated_piece.h"
#include "midi/midi_file.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// args: note tracks, bars per track. Each run is a process of its own, as when the user does it
// once: every page of the score is memory the process touches for the first time, which a run
// after another in the same process would find ready. Its CPU time is the time shown.
void BM_ImportTranslate(benchmark::State& state) {
  const int tracks = static_cast<int>(state.range(0));
  const int bars = static_cast<int>(state.range(1));
  const test::TempFolder folder;
  const std::string path = (folder.path / "piece.mid").string();
  if (!bench::write_generated_piece(path, tracks, bars)) {
    state.SkipWithError("the generated piece could not be written");
    return;
  }
  double cpu_seconds = 0;
  double peak = 0;
  for (auto _ : state) {
    const std::optional<bench::FreshRun> run = bench::run_in_fresh_process({"import-translate", path});
    if (!run) {
      state.SkipWithError("the generated piece was not imported and translated");
      return;
    }
    state.SetIterationTime(run->cpu_seconds);
    cpu_seconds += run->cpu_seconds;
    peak = std::max(peak, run->peak_memory_mib);
  }
  state.counters["bars"] = bars;
  // Seconds per bar of the piece (all tracks together), shown with an SI prefix (u = µs).
  state.counters["time_per_bar"] = cpu_seconds / static_cast<double>(state.iterations()) / bars;
  state.counters["peak_memory_MiB"] = peak;
}
BENCHMARK(BM_ImportTranslate)
    ->ArgNames({"tracks", "bars"})
    ->Args({1, 2000})
    ->Args({1, 8000})
    ->Args({1, 16000})
    ->Args({16, 500})
    ->Args({16, 1400})
    ->Args({16, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Reading alone: the 16-track piece of 1,400 bars (about 1 MB) to decoded track events.
void BM_MidiRead(benchmark::State& state) {
  const std::vector<uint8_t> bytes = bench::generated_piece(16, 1400);
  for (auto _ : state) {
    MidiFileRead read = read_midi_file(bytes);
    if (read.refusal != MidiRefusal::None) {
      state.SkipWithError("the generated file was refused");
      return;
    }
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_MidiRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellora
