// Import, translation and layout of generated pieces of growing length, as the user does them
// (File > Load > Midi, then Translate): the time per bar should not grow with the length. Also the
// reading of a MIDI file alone (bytes to decoded track events), in bytes per second.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "generated_piece.h"
#include "midi/midi_file.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// Opens and translates the file in a new session; false (with the reason) when a step fails.
bool import_and_translate(const std::string& path, std::string& errors) {
  batch::BatchSession session;
  std::ostringstream out;
  std::ostringstream err;
  const bool done = session.run({"open", path, "translate"}, out, err);
  errors = err.str();
  return done;
}

// What one import and translation cost in a process of its own, as when the user does it once:
// every page of the score is memory the process touches for the first time, which a run after
// another in the same process would find ready. Nothing when the run failed.
struct ChildRun {
  double cpu_seconds = 0;  // user and system time
  double peak_memory_mib = 0;
};
std::optional<ChildRun> run_in_child(const std::string& path) {
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    std::string errors;
    _exit(import_and_translate(path, errors) ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return ChildRun{.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime),
                  .peak_memory_mib = static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// args: note tracks, bars per track. Each run is a child process; its CPU time is the time shown.
void BM_ImportTranslate(benchmark::State& state) {
  const int tracks = static_cast<int>(state.range(0));
  const int bars = static_cast<int>(state.range(1));
  const test::TempFolder folder;
  const std::string path = (folder.path / "piece.mid").string();
  {
    const std::vector<uint8_t> bytes = bench::generated_piece(tracks, bars);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  double cpu_seconds = 0;
  double peak = 0;
  for (auto _ : state) {
    const std::optional<ChildRun> run = run_in_child(path);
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
