// What Save asks of a score before it writes it (every value as the reader would take it) beside
// the writing itself, on imported pieces of 2,000 bars: the check should cost a small part of the
// save it guards. Also the reading of the file written.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/application.h"
#include "batch/batch_session.h"
#include "generated_piece.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_limits.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// The generated piece of the benchmark's note tracks and bars per track imported, in a session of
// its own; false, with the benchmark skipped, when it was not.
bool import_piece(batch::BatchSession& session, const test::TempFolder& folder, benchmark::State& state) {
  const std::string path = (folder.path / "piece.mid").string();
  std::ostringstream out;
  std::ostringstream errors;
  if (bench::write_generated_piece(path, static_cast<int>(state.range(0)),
                                   static_cast<int>(state.range(1))) &&
      session.run({"open", path}, out, errors))
    return true;
  state.SkipWithError("the piece was not imported");
  return false;
}

// args: note tracks, bars per track.
void BM_SaveCheck(benchmark::State& state) {
  const test::TempFolder folder;
  batch::BatchSession session;
  if (!import_piece(session, folder, state)) return;
  const ScoreTables& score = session.app().app.score;
  for (auto _ : state) {
    if (score_file_refusal(score)) {
      state.SkipWithError("the imported piece would not load again");
      return;
    }
  }
}
BENCHMARK(BM_SaveCheck)
    ->ArgNames({"tracks", "bars"})
    ->Args({2, 2000})
    ->Args({16, 2000})
    ->Unit(benchmark::kMillisecond);

// args: note tracks, bars per track.
void BM_WriteScoreFile(benchmark::State& state) {
  const test::TempFolder folder;
  batch::BatchSession session;
  if (!import_piece(session, folder, state)) return;
  Application& app = session.app().app;
  const ScoreFileSettings settings = score_file_settings(app.score_file_context());
  for (auto _ : state) benchmark::DoNotOptimize(write_score_file(app.score, settings));
}
BENCHMARK(BM_WriteScoreFile)
    ->ArgNames({"tracks", "bars"})
    ->Args({2, 2000})
    ->Args({16, 2000})
    ->Unit(benchmark::kMillisecond);

// The file the save writes, read back into a score as Load reads it (before the load orders,
// beams and draws the score). args: note tracks, bars per track.
void BM_ReadScoreFile(benchmark::State& state) {
  const test::TempFolder folder;
  batch::BatchSession session;
  if (!import_piece(session, folder, state)) return;
  Application& app = session.app().app;
  const std::string file = write_score_file(app.score, score_file_settings(app.score_file_context()));
  for (auto _ : state) benchmark::DoNotOptimize(read_score_file(file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadScoreFile)
    ->ArgNames({"tracks", "bars"})
    ->Args({2, 2000})
    ->Args({16, 2000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellora
