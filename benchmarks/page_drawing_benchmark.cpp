// Drawing one page of the notation window as it is drawn after every edit, printing it, and
// making its stave views, for pages of growing length (the settings allow up to 32,766 bars a
// page): the time per bar should not grow with the number of bars on the page. And the pointer
// moved over a stave view, which names the bar, beat and note under it at every move.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/application.h"
#include "config/build_folders.h"
#include "notation/page_frame.h"
#include "platform/fake_platform.h"
#include "print/sheet_printing.h"
#include "score/pitch_tables.h"
#include "support/test_app.h"
#include "ui/recording_canvas.h"

namespace vellora {
namespace {

// A first page of two staves and `bars` bars in all: a clef change and four crotchets in every
// bar, the stave pictures made.
void make_page(test::TestApp& t, int bars) {
  Application& app = t.app;
  test::make_empty_score(app, 2, bars);
  read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
  for (int stave = 0; stave < 2; ++stave)
    for (int bar = 1; bar <= bars / 2; ++bar) {
      test::add_event(
          app, 0, stave, bar,
          ScoreEvent{.Kind = EventKind::ClefChange,
                     .Beat = 1,
                     .Value = static_cast<int16_t>(bar % 2 == 0 ? ClefCode::Bass : ClefCode::Treble)});
      for (int beat = 1; beat <= 4; ++beat)
        test::add_event(app, 0, stave, bar,
                        ScoreEvent{.Kind = EventKind::AddedNote,
                                   .Beat = static_cast<int16_t>(beat),
                                   .Value = 60 + beat,
                                   .Duration = DurationCode::Crot,
                                   .GlyphChar = 'q'});
    }
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  // Drawn once, as a page is before every edit that redraws it: the first drawing also mends the
  // page's bars.
  Notation_DrawStave(app.notation_context());
}

void set_counters(benchmark::State& state, int bars) {
  state.counters["bars"] = bars;
  // Seconds per bar of the page, shown with an SI prefix (u = µs).
  state.counters["time_per_bar"] =
      benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// arg: bars of the page, both staves together.
void BM_DrawPage(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  test::TestApp t;
  make_page(t, bars);
  for (auto _ : state) Notation_DrawStave(t.app.notation_context());
  if (!t.dialogs.messages().empty()) state.SkipWithError("the page was drawn with a failure");
  set_counters(state, bars);
}
BENCHMARK(BM_DrawPage)->ArgName("bars")->Arg(2000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_PrintPage(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  test::TestApp t;
  make_page(t, bars);
  platform::FakePrintJob job;
  // Printed once before the timing, so that the sheet's list has the room of a page.
  print_page_on(t.app.sheet_printing(), job);
  for (auto _ : state) {
    // The sheet is cleared, not made anew: a printer's page holds no list of drawings, and a new
    // list for each sheet would measure how fast the machine hands out fresh memory.
    job.pages.resize(1);
    job.pages.front().clear();
    print_page_on(t.app.sheet_printing(), job);
  }
  if (!t.dialogs.messages().empty()) state.SkipWithError("the page was printed with a failure");
  set_counters(state, bars);
}
BENCHMARK(BM_PrintPage)->ArgName("bars")->Arg(2000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The stave views of a page removed and made again, as opening or importing a score does: one
// picture and its companions per stave line.
void BM_RemakeStaveViews(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  test::TestApp t;
  make_page(t, bars);
  for (auto _ : state) {
    t.app.edit_ports.Unload_Stave_Views();
    t.app.edit_ports.Notation_DefineStaves();
  }
  set_counters(state, bars);
}
BENCHMARK(BM_RemakeStaveViews)
    ->ArgName("bars")
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

// The pointer moved across the first stave view with a note tool chosen: every move finds the
// bar, beat and note under it and writes them into the status line.
void BM_PointerMove(benchmark::State& state) {
  test::TestApp t;
  make_page(t, 8);
  t.app.tool.Tool_State = 1;
  ui::PictureBox& view = t.app.notation_window.stave_views(0);
  const double width = view.scale_width(), height = view.scale_height();
  int step = 0;
  for (auto _ : state) {
    const double x = width * (step % 64) / 64.0, y = height * (step % 7 + 1) / 8.0;
    view.on_mouse_move(ui::MouseEvent{0, 0, x, y});
    ++step;
  }
  if (!t.dialogs.messages().empty()) state.SkipWithError("the pointer was located with a failure");
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellora
