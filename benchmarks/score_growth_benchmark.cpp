// Import, translation and layout of generated pieces of growing length, as the user does them
// (File > Load > Midi, then Translate): the time per bar should not grow with the length. Also the
// reading of a MIDI file alone (bytes to decoded track events), in bytes per second.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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

// The peak resident memory, in MiB, of a child process that imports and translates the file
// once (the benchmark process itself has seen every other case too). -1 when it fails.
double peak_memory_of_one_run(const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(fds[0]);
    std::string errors;
    long kib = -1;
    if (import_and_translate(path, errors)) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      kib = usage.ru_maxrss;
    }
    const ssize_t written = write(fds[1], &kib, sizeof kib);
    _exit(written == sizeof kib ? 0 : 1);
  }
  close(fds[1]);
  long kib = -1;
  const ssize_t got = read(fds[0], &kib, sizeof kib);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got == sizeof kib && kib >= 0 ? static_cast<double>(kib) / 1024.0 : -1;
}

// args: note tracks, bars per track.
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
  const double peak = peak_memory_of_one_run(path);
  for (auto _ : state) {
    std::string errors;
    if (!import_and_translate(path, errors)) {
      state.SkipWithError(("the generated piece was not translated: " + errors).c_str());
      return;
    }
  }
  state.counters["bars"] = bars;
  // Seconds per bar of the piece (all tracks together), shown with an SI prefix (u = µs).
  state.counters["time_per_bar"] =
      benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
