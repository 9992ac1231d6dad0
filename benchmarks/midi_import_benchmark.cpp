// The MIDI import of a large file: 16 note tracks of 2000 bars of 4/4, with a key and a tempo
// change every 100 bars. Reports the time of one import and the peak memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "app/application.h"
#include "generated_piece.h"
#include "midi/midi_file.h"
#include "midi/midi_import.h"
#include "platform/fake_platform.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

constexpr int kBars = 2000;
constexpr int kNoteTracks = 16;

std::vector<uint8_t> large_file() { return bench::generated_piece(kNoteTracks, kBars); }

long peak_memory_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_MidiImportLargeFile(benchmark::State& state) {
  const std::vector<uint8_t> bytes = large_file();
  for (auto _ : state) {
    platform::FakePlatform fakes;
    ui::ScriptedDialogs dialogs;
    Application app(fakes.platform(), dialogs);
    MidiFileRead read = read_midi_file(bytes);
    if (read.refusal != MidiRefusal::None) {
      state.SkipWithError("the generated file was refused");
      return;
    }
    Midi_Midi_Load(app, read.file);
    benchmark::DoNotOptimize(app.score.Last_Page);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.counters["peak_memory_MiB"] = static_cast<double>(peak_memory_kib()) / 1024.0;
}
BENCHMARK(BM_MidiImportLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vellora
