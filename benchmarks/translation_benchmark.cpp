// Translate alone, as the user gives it after an import (Options > Translate): the braille of every
// bar and the layout of the whole document, on the imported generated pieces. The time per bar
// should not grow with the length.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "batch/batch_session.h"
#include "generated_piece.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// args: note tracks, bars per track.
void BM_Translate(benchmark::State& state) {
  const int tracks = static_cast<int>(state.range(0));
  const int bars = static_cast<int>(state.range(1));
  const test::TempFolder folder;
  const std::string path = (folder.path / "piece.mid").string();
  batch::BatchSession session;
  std::ostringstream out;
  std::ostringstream errors;
  if (!bench::write_generated_piece(path, tracks, bars) || !session.run({"open", path}, out, errors)) {
    state.SkipWithError("the generated piece was not imported");
    return;
  }
  for (auto _ : state) {
    if (!session.run({"translate"}, out, errors)) {
      state.SkipWithError("the piece was not translated");
      return;
    }
  }
  state.counters["bars"] = bars;
  // Seconds per bar of the piece (all tracks together), shown with an SI prefix (u = µs).
  state.counters["time_per_bar"] =
      benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Translate)
    ->ArgNames({"tracks", "bars"})
    ->Args({1, 2000})
    ->Args({1, 16000})
    ->Args({16, 500})
    ->Args({16, 1400})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellora
