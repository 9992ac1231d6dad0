// The MIDI import of generated files of 4/4 with a key and a tempo change every 100 bars: a
// melody of 2000 bars, 16 note tracks of 500 bars, and the large file of 16 note tracks of 2000
// bars. Reports the time of one import and its peak memory, each run in a process of its own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "fresh_process.h"
#include "generated_piece.h"
#include "support/test_app.h"

namespace vellora {
namespace {

void BM_MidiImportLargeFile(benchmark::State& state) {
  const test::TempFolder folder;
  const std::string path = (folder.path / "large.mid").string();
  const auto note_tracks = static_cast<int>(state.range(0));
  const auto bars = static_cast<int>(state.range(1));
  if (!bench::write_generated_piece(path, note_tracks, bars)) {
    state.SkipWithError("the generated piece could not be written");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const std::optional<bench::FreshRun> run = bench::run_in_fresh_process({"import", path});
    if (!run) {
      state.SkipWithError("the generated file was not imported");
      return;
    }
    state.SetIterationTime(run->cpu_seconds);
    peak = std::max(peak, run->peak_memory_mib);
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["peak_memory_MiB"] = peak;
}
BENCHMARK(BM_MidiImportLargeFile)
    ->ArgNames({"tracks", "bars"})
    ->Args({1, 2000})
    ->Args({16, 500})
    ->Args({16, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace vellora
