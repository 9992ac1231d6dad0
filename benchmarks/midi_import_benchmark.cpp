// The MIDI import of a large file: 16 note tracks of 2000 bars of 4/4, with a key and a tempo
// change every 100 bars. Reports the time of one import and the peak memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "app/application.h"
#include "midi/midi_file.h"
#include "midi/midi_import.h"
#include "platform/fake_platform.h"
#include "support/smf_builder.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

constexpr int kBars = 2000;
constexpr int kNoteTracks = 16;
constexpr uint32_t kCrotchet = 480;

std::vector<uint8_t> large_file() {
  test::SmfFile file(1, kCrotchet);
  test::SmfTrack& conductor = file.track();
  conductor.time_signature(0, 4, 2).tempo(0, 500000);
  for (int bar = 100; bar < kBars; bar += 100)
    conductor.key_signature(100 * 4 * kCrotchet, (bar / 100) % 5)
        .tempo(0, 400000 + static_cast<uint32_t>(bar) * 10);
  conductor.end(4 * kCrotchet);
  for (int t = 0; t < kNoteTracks; ++t) {
    test::SmfTrack& track = file.track();
    track.text(0, 0x03, "Part").at(0, {static_cast<uint8_t>(0xC0 | t), static_cast<uint8_t>(t * 7)});
    // Crotchets, a quaver pair and a rest, rising and falling around the track's own register.
    for (int bar = 0; bar < kBars; ++bar) {
      const int base = 40 + t * 3 + bar % 7;
      track.note_on(0, t, base, 80).note_off(kCrotchet, t, base);
      track.note_on(0, t, base + 4, 80).note_off(kCrotchet, t, base + 4);
      track.note_on(0, t, base + 7, 80).note_off(kCrotchet / 2, t, base + 7);
      track.note_on(0, t, base + 5, 80).note_off(kCrotchet / 2, t, base + 5);
      track.note_on(kCrotchet, t, base + 12, 80).note_off(0, t, base + 12);
    }
    track.end(0);
  }
  return file.bytes();
}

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
