// Beaming one bar whose time signature asks for many beats, as a NIFF or MIDI file may: its notes
// fill the first beats, the rest of the bar is empty.

#include <benchmark/benchmark.h>

#include "rhythm/auto_beam.h"
#include "rhythm/rhythm_bar.h"
#include "support/pitch_names.h"

namespace vellora {
namespace {

void BM_AutoBeamLongBar(benchmark::State& state) {
  const int beats = static_cast<int>(state.range(0));
  test::RhythmBar bar;
  bar.t.score.Bar_Table(2).TimeSig = time_sig_word(beats, 4);
  for (int16_t beat = 1; beat <= 4; ++beat)
    for (int32_t tick : {0, 32})
      bar.add({.value = test::E4, .duration = DurationCode::Quav, .beat = beat, .tick = tick});
  for (auto _ : state) auto_beam_bar(bar.t.context(), 0);
  state.SetComplexityN(beats);
}
BENCHMARK(BM_AutoBeamLongBar)->ArgName("beats")->Arg(4)->Arg(64)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellora
