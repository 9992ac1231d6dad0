// Showing a long braille document in the braille window, as File > Load > Braille shows a braille
// music file: the window takes the text in and paints what it shows, Qt laying out the rest while
// the program waits for the next key; and the same with the whole document laid out, as a move to
// its last line finds it. The time per megabyte should not grow with the document.

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <string>

#include "config/build_folders.h"
#include "qt/front_end.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// Braille pages as the braille window holds them: lines of cells and blanks ended by CR LF, the
// last line of each page filled to the line width and closed by the page-end mark.
std::string braille_pages(std::size_t bytes) {
  const std::string cells = "A \"DEFG #CJ ;K @<3 ,HELLO/ ]\\\\[ 7%G_#";
  std::string text;
  for (int line = 1; text.size() < bytes; ++line) {
    text += cells.substr(static_cast<std::size_t>(line) % 7);
    if (line % 25 == 0) text += std::string(static_cast<std::size_t>(line) % 7, ' ') + "\x01";
    text += "\r\n";
  }
  return text;
}

void BM_ShowBrailleDocument(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0)) << 10;
  QFontDatabase::addApplicationFont(QString::fromStdString((build_font_folder() / "nrvbrl.ttf").string()));
  test::TestApp t;
  qt::FrontEnd front(t.app.windows(), t.dialogs);
  t.app.main_frame.show();
  t.app.braille_window.show();
  QWidget* box = front.widget(t.app.braille_window.braille_box);
  QApplication::processEvents();
  const std::string text = braille_pages(bytes);
  for (auto _ : state) {
    state.PauseTiming();
    t.app.braille_window.braille_box.set_text({});
    QApplication::processEvents();
    state.ResumeTiming();
    t.app.braille_window.braille_box.set_text(text);
    // Shown: the window painted, no event waiting.
    QApplication::processEvents();
    benchmark::DoNotOptimize(box->grab());
    // Laid out to its last line.
    if (state.range(1)) {
      auto* edit = static_cast<QTextEdit*>(box);
      benchmark::DoNotOptimize(
          edit->document()->documentLayout()->blockBoundingRect(edit->document()->lastBlock()));
    }
  }
  state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["s_per_MB"] =
      benchmark::Counter(static_cast<double>(bytes) / (1 << 20),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShowBrailleDocument)
    ->ArgsProduct({{64, 256, 1024, 2048}, {0, 1}})
    ->ArgNames({"KiB", "whole"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vellora
