// One edit with Immediate Translation on, as a transcriber makes it in the notation window: the
// staccato tool double-clicked on a note of a piano score (two staves), after which the whole
// score is translated and laid out again. The time of one edit should follow the score's length
// and nothing more.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/application.h"
#include "batch/batch_session.h"
#include "editing/edit_dispatch.h"
#include "generated_piece.h"
#include "support/test_app.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

// The first note of bar 1 of the upper stave (the import's notes are added notes); 0 when the bar
// has none.
int16_t first_note_slot(const ScoreTables& score) {
  for (int slot = 1; slot <= score.count(0, 0, 1); ++slot) {
    const int16_t kind = score.event(0, 0, 1, slot).kind_code();
    if (kind == EventKind::Note || kind == EventKind::AddedNote) return static_cast<int16_t>(slot);
  }
  return 0;
}

// arg: bars of each stave.
void BM_EditWithImmediateTranslation(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  const test::TempFolder folder;
  const std::string path = (folder.path / "piano.mid").string();
  batch::BatchSession session;
  // Only the program's own work is measured, not the session keeping every bar for write-bars.
  session.keep_bars_for_writing(false);
  std::ostringstream out;
  std::ostringstream errors;
  if (!bench::write_generated_piece(path, 2, bars) || !session.run({"open", path}, out, errors)) {
    state.SkipWithError("the piano score was not made");
    return;
  }
  Application& app = session.app().app;
  // The score is translated with Immediate Translation already on, as it is while a transcriber
  // edits: the bars' records then keep what each bar read, and every timed edit is one like the
  // next. (The first translation after the setting is turned on has no such records to take.)
  app.settings.Immediate_Translation = true;
  if (!session.run({"translate"}, out, errors)) {
    state.SkipWithError("the piano score was not translated");
    return;
  }
  Registers& reg = app.reg;
  reg.Current_Page = 0;
  reg.Current_Line = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 1;
  reg.Current_Slot = first_note_slot(app.score);
  app.tool.Edit_Mode = EditMode::ModeStaccato;
  if (reg.Current_Slot == 0) {
    state.SkipWithError("the first bar has no note to edit");
    return;
  }
  // Each edit toggles the note's staccato dot: on, off, on...
  for (auto _ : state) Notation_NoteEdit(app.edit_context(), PointerEntry(reg).at());
  if (!session.app().dialogs.messages().empty()) state.SkipWithError("an edit failed");
  state.counters["bars"] = bars;
}
BENCHMARK(BM_EditWithImmediateTranslation)
    ->ArgName("bars")
    ->Arg(200)
    ->Arg(2000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellora
