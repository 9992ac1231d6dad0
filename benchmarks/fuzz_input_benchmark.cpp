// One input of a fuzz target that runs the whole program, a byte long, on the session the target
// keeps: what the input itself costs besides its checks and the session's putting the program
// back, which the fuzz targets pay thousands of times a second. Under callgrind it shows which of
// them costs what.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/fuzz/fuzz_inputs.h"

namespace vellora {
namespace {

void run_input(benchmark::State& state, const fuzz::FuzzInput& input) {
  fuzz::FuzzSession session(input.start);
  const uint8_t byte = 'x';
  for (auto _ : state) input.run(session, &byte, 1);
}

void BM_EditSequenceInput(benchmark::State& state) { run_input(state, fuzz::kEditSequenceInput); }
BENCHMARK(BM_EditSequenceInput)->Unit(benchmark::kMicrosecond);

void BM_PreferencesFileInput(benchmark::State& state) { run_input(state, fuzz::kPreferencesFileInput); }
BENCHMARK(BM_PreferencesFileInput)->Unit(benchmark::kMicrosecond);

void BM_TranslateInput(benchmark::State& state) { run_input(state, fuzz::kTranslateInput); }
BENCHMARK(BM_TranslateInput)->Unit(benchmark::kMicrosecond);

void BM_BrailleLayoutInput(benchmark::State& state) { run_input(state, fuzz::kBrailleLayoutInput); }
BENCHMARK(BM_BrailleLayoutInput)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellora
