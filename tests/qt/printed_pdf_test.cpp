// A page printed into a PDF file, rendered by pdftoppm: the stave lines lie on the sheet's rows and
// every note head's ink stands where the recorded sheet put the head.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "batch/score_text.h"
#include "editing/score_rebuild.h"
#include "platform/fake_platform.h"
#include "print/sheet_printing.h"
#include "qt/offscreen_printing.h"
#include "score/pitch_tables.h"
#include "support/test_app.h"

namespace vellora {
namespace {

constexpr double kDpi = 100;
// The PDF sheet: Letter, a quarter inch of margin all round, 1324 units across its printable area.
constexpr double kMarginPoints = 18;
constexpr double kPrintableWidthPoints = 612 - 2 * kMarginPoints;
constexpr double kPrintableHeightPoints = 792 - 2 * kMarginPoints;

struct SheetPixels {
  double scale_height;
  int x(double units) const {
    return static_cast<int>((kMarginPoints + units * kPrintableWidthPoints / 1324) * kDpi / 72);
  }
  int y(double units) const {
    return static_cast<int>((kMarginPoints + units * kPrintableHeightPoints / scale_height) * kDpi / 72);
  }
};

bool inked(const QImage& image, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128)
        return true;
  return false;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PrintedPdf, StaveLinesAndNoteHeadsLieWhereTheSheetPutThem) {
  test::TestApp t;
  Application& app = t.app;
  read_note_name_file(app.pitch, std::string(VELLORA_SOURCE_DATA_DIR) + "/" + kNoteNameFile);
  batch::build_score_from_text(
      app, file_text(std::filesystem::path(VELLORA_TEST_DATA_DIR) / "print/two_staves_page.txt"));
  app.settings.Auto_Beam = true;
  app.reg.Rebuild_Last_Stave = 1;
  Notation_Rebuild_Score(app);
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  app.reg.Current_Page = 0;

  platform::FakePrintJob recorded;
  print_page_on(app, recorded);
  ASSERT_FALSE(recorded.scales.empty());
  const SheetPixels sheet{recorded.scales.back().second};

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pdf = (dir.path() + "/page.pdf").toStdString();
  qt::OffscreenPrinting printing(VELLORA_BUILD_FONT_DIR);
  std::unique_ptr<platform::PrintJob> job = printing.start_pdf_job(pdf);
  ASSERT_NE(job, nullptr);
  print_page_on(app, *job);
  ASSERT_TRUE(job->end_document());
  EXPECT_TRUE(t.dialogs.messages().empty());

  const QString png = dir.path() + "/page";
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", QString::number(kDpi), "-png", "-singlefile",
                                           QString::fromStdString(pdf), png}),
            0);
  const QImage image(png + ".png");
  ASSERT_FALSE(image.isNull());
  if (const char* keep = std::getenv("VELLORA_KEEP_PRINTED_PNG")) image.save(keep);

  // Each row's five stave lines at the end of its first bar, with paper between them.
  const int rows = app.notation_draw.Stave_Pictures;
  ASSERT_EQ(rows, 8);
  const int column = sheet.x(650);
  for (int r = 0; r < rows; ++r) {
    SCOPED_TRACE(r);
    for (int k = -2; k <= 2; ++k) {
      const int y = sheet.y(r * 1400 + 700 + k * 100);
      EXPECT_TRUE(inked(image, column, y - 1, column, y + 1)) << "line " << k;
      if (k < 2) {
        const int between = sheet.y(r * 1400 + 750 + k * 100);
        EXPECT_FALSE(inked(image, column, between, column, between)) << "space " << k;
      }
    }
  }

  // Every note head of the page: its ink lies around its staff position, from the x the sheet
  // printed its character at.
  const auto& ops = recorded.pages.back().ops();
  int heads = 0;
  for (int stave = 0; stave < 2; ++stave)
    for (int bar = 1; bar <= app.score.Bars_Per_Page(); ++bar)
      for (int slot = 1; slot <= app.score.count(0, stave, bar); ++slot) {
        const ScoreEvent& e = app.score.event(0, stave, bar, slot);
        const int kind = e.Kind & KindMask;
        if (kind != EventKind::Note && kind != EventKind::ChordNote) continue;
        const double top = ((bar - 1) / 2 * 2 + stave) * 1400.0;
        const auto printed = std::find_if(ops.begin(), ops.end(), [&](const ui::DrawOp& op) {
          const auto* text = std::get_if<ui::DrawText>(&op);
          return text != nullptr && text->text == std::string(1, static_cast<char>(e.GlyphChar)) &&
                 text->y == top + e.GlyphY;
        });
        ASSERT_NE(printed, ops.end()) << "bar " << bar << " slot " << slot;
        const double x = std::get<ui::DrawText>(*printed).x;
        SCOPED_TRACE(testing::Message() << "stave " << stave << " bar " << bar << " slot " << slot);
        EXPECT_TRUE(inked(image, sheet.x(x), sheet.y(top + e.StaffY - 30), sheet.x(x + 30),
                          sheet.y(top + e.StaffY + 30)));
        ++heads;
      }
  EXPECT_GT(heads, 0);
}

}  // namespace
}  // namespace vellora
