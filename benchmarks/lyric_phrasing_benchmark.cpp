// The lyric phrases of a long score, as a translation with lyrics shown makes them: the words of
// every bar of a stave joined with their measure markers and cut into phrases. The time per bar
// should not grow with the length, with lyrics in every bar or with none.

#include <benchmark/benchmark.h>

#include "braille/layout/lyric_phrases.h"
#include "support/test_braille_layout_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

constexpr int kBarsPerPage = 64;

// args: bars, whether every bar has words (a phrase ends in every other bar).
void BM_LyricPhrasing(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  const bool words = state.range(1) != 0;
  test::TestBrailleLayoutModel model;
  test::make_empty_score(model.score, 1, kBarsPerPage, bars / kBarsPerPage - 1);
  if (words)
    for (int bar = 1; bar <= bars; ++bar)
      model.score.Lyric_Text(0, bar) = bar % 2 ? "sing- ing  a" : "long song\\";
  for (auto _ : state) {
    Braille_Lyrics_Phrasing(model.braille_layout_context());
    benchmark::DoNotOptimize(model.braille_layout.lyrics.Lyric_Stave_Line.front().data());
  }
  state.counters["time_per_bar"] =
      benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LyricPhrasing)
    ->ArgNames({"bars", "words"})
    ->Args({1024, 0})
    ->Args({16384, 0})
    ->Args({1024, 1})
    ->Args({16384, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellora
