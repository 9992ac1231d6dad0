// A page printed into a PDF file, rendered by pdftoppm: the stave lines lie on the sheet's rows and
// every note head's ink stands where the recorded sheet put the head.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "batch/score_text.h"
#include "config/build_folders.h"
#include "editing/score_rebuild.h"
#include "platform/fake_platform.h"
#include "print/sheet_printing.h"
#include "qt/desktop_printers.h"
#include "qt/locale_paper.h"
#include "qt/offscreen_printing.h"
#include "qt/printer_job.h"
#include "qt/program_on_desktop_printers.h"
#include "score/pitch_tables.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "ui/scripted_dialogs.h"

namespace vellora {
namespace {

constexpr double kDpi = 100;
// The PDF sheet: the locale's paper, a quarter inch of margin all round, 1324 units across its
// printable area.
constexpr double kMarginPoints = 18;

struct SheetPixels {
  double scale_height;
  QSizeF paper = qt::locale_paper().size(QPageSize::Point);
  int x(double units) const {
    return static_cast<int>((kMarginPoints + units * (paper.width() - 2 * kMarginPoints) / 1324) * kDpi / 72);
  }
  int y(double units) const {
    return static_cast<int>((kMarginPoints + units * (paper.height() - 2 * kMarginPoints) / scale_height) *
                            kDpi / 72);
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

// A pen's width is in dots of a 300 dpi printer: on a sheet drawn at 600 or 1200 dpi (a CUPS
// printer's own resolution) the line is as heavy as at 300, never a half or a quarter of it.
TEST(PrintedPdf, ALineWeighsTheSameAtEveryPrinterResolution) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const int dpi : {300, 600, 1200}) {
    SCOPED_TRACE(dpi);
    const QString pdf = dir.path() + "/line" + QString::number(dpi) + ".pdf";
    std::unique_ptr<platform::PrintJob> job = qt::start_pdf_job(pdf.toStdString(), "Vellora", dpi);
    ASSERT_NE(job, nullptr);
    job->set_scale(1324, 1000);
    job->page().line(100, 500, 1200, 500, {.width = 4});
    ASSERT_TRUE(job->end_document());
    const QString png = dir.path() + "/line" + QString::number(dpi);
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, png}), 0);
    const QImage image(png + ".png");
    ASSERT_FALSE(image.isNull());
    // The rows of ink across the middle of the line: four dots at 300 dpi, give or take the edges.
    const int column = image.width() / 2;
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(column, y)) < 160) ++rows;
    EXPECT_GE(rows, 3);
    EXPECT_LE(rows, 5);
  }
}

TEST(PrintedPdf, StaveLinesAndNoteHeadsLieWhereTheSheetPutThem) {
  test::TestApp t;
  Application& app = t.app;
  read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
  batch::build_score_from_text(app,
                               file_text(vellora::test::test_data_folder() / "print/two_staves_page.txt"));
  app.settings.Auto_Beam = true;
  app.reg.Rebuild_Last_Stave = 1;
  Notation_Rebuild_Score(app.edit_context());
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  app.reg.Current_Page = 0;

  platform::FakePrintJob recorded;
  print_page_on(app.sheet_printing(), recorded);
  ASSERT_FALSE(recorded.scales.empty());
  const SheetPixels sheet{recorded.scales.back().second};

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pdf = (dir.path() + "/page.pdf").toStdString();
  qt::OffscreenPrinting printing(vellora::build_font_folder());
  std::unique_ptr<platform::PrintJob> job = printing.start_pdf_job(pdf);
  ASSERT_NE(job, nullptr);
  print_page_on(app.sheet_printing(), *job);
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

// The program printing with File > Print, on the desktop's printers and into PDF files, over an
// empty score of one stave in three rows of two bars a page, its stave views made.
class PrintedPdfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_empty_score(app, 1, 6, 2);
    app.edit_ports.Unload_Stave_Views();
    app.edit_ports.Notation_DefineStaves();
  }

  // File > Print into the PDF file `pdf`, `copies` times: what the program said.
  std::vector<std::string> print_into(const std::filesystem::path& pdf, int copies = 1) {
    p.dialogs.forget();
    p.dialogs.answer_printer(ui::PrinterAnswer{
        .printer = ui::PrinterAnswer::kPdfFile, .pdf_file = pdf.string(), .copies = copies});
    app.main_frame.find_menu("Print")->click();
    return p.dialogs.messages();
  }

  // The PDF files go into a folder of the test's own, kept until the program is gone.
  test::TempFolder temp;
  test::ProgramOnDesktopPrinters p;
  Application& app = p.app;
  qt::OffscreenPrinting fonts{vellora::build_font_folder()};
};

// Where a note head's ink lies on the sheet: around its staff position, from the x its character was
// printed at.
struct HeadBox {
  double x;
  double y;
};

TEST_F(PrintedPdfFile, FilePrintPutsEveryCopyOfEveryPageOnASheetOfItsOwnInOrder) {
  read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
  // Three pages, each with one note, high above the stave, in a row of its own: page 1 in the
  // first row, page 2 in the second, page 3 in the third.
  for (int page = 0; page < 3; ++page)
    test::add_event(app, page, 0, 2 * page + 1,
                    ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 91, .Duration = 10});
  app.reg.Rebuild_Last_Stave = 0;
  Notation_Rebuild_Score(app.edit_context());
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  ASSERT_EQ(app.notation_draw.Stave_Pictures, 3);

  // Where each page puts its note, from the sheets the recording printer gets.
  std::vector<HeadBox> heads;
  double scale_height = 0;
  for (int page = 0; page < 3; ++page) {
    app.reg.Current_Page = static_cast<int16_t>(page);
    platform::FakePrintJob recorded;
    print_page_on(app.sheet_printing(), recorded);
    ASSERT_FALSE(recorded.scales.empty());
    scale_height = recorded.scales.back().second;
    const int bar = 2 * page + 1;
    const ScoreEvent& e = app.score.event(page, 0, bar, app.score.count(page, 0, bar));
    ASSERT_EQ(e.Value, 91);
    const double top = (bar - 1) / 2 * 1400.0;
    const auto& ops = recorded.pages.back().ops();
    const auto printed = std::find_if(ops.begin(), ops.end(), [&](const ui::DrawOp& op) {
      const auto* text = std::get_if<ui::DrawText>(&op);
      return text != nullptr && text->text == std::string(1, static_cast<char>(e.GlyphChar)) &&
             text->y == top + e.GlyphY;
    });
    ASSERT_NE(printed, ops.end()) << "page " << page;
    heads.push_back({std::get<ui::DrawText>(*printed).x, top + e.StaffY});
  }

  app.reg.Current_Page = 1;
  const std::filesystem::path pdf = temp.path / "score.pdf";
  EXPECT_TRUE(print_into(pdf, 2).empty());
  EXPECT_EQ(app.reg.Current_Page, 1);

  const QString prefix = QString::fromStdString((temp.path / "sheet").string());
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", QString::number(kDpi), "-png",
                                           QString::fromStdString(pdf.string()), prefix}),
            0);
  const QStringList pngs =
      QDir(QString::fromStdString(temp.path.string())).entryList({"sheet-*.png"}, QDir::Files, QDir::Name);
  ASSERT_EQ(pngs.size(), 6);
  const SheetPixels sheet{scale_height};
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(testing::Message() << "sheet " << s + 1);
    const QImage image(QString::fromStdString(temp.path.string()) + "/" + pngs[s]);
    ASSERT_FALSE(image.isNull());
    // Only the note of the page this sheet shows: pages 1, 2, 3, then 1, 2, 3 again.
    for (int page = 0; page < 3; ++page) {
      const HeadBox& h = heads[static_cast<std::size_t>(page)];
      EXPECT_EQ(inked(image, sheet.x(h.x), sheet.y(h.y - 30), sheet.x(h.x + 30), sheet.y(h.y + 30)),
                s % 3 == page)
          << "the note of page " << page + 1;
    }
  }
}

// File > Print into a PDF file is a save: the file takes the place of the one there only when it is
// whole, touches no other file beside it, keeps the permissions of the file it replaces, and a
// file that cannot be made says why, leaving the one there as it was.
TEST_F(PrintedPdfFile, APdfFileReplacesTheOldOneWholeOrSaysWhyNot) {
  const std::filesystem::path pdf = temp.path / "score.pdf";
  test::write_bytes(pdf, "the old file");
  std::filesystem::permissions(pdf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  test::write_bytes(temp.path / "score.pdf.new", "the user's own");
  EXPECT_TRUE(print_into(pdf).empty());
  EXPECT_TRUE(file_text(pdf).starts_with("%PDF-"));
  EXPECT_EQ(std::filesystem::status(pdf).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(file_text(temp.path / "score.pdf.new"), "the user's own");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path), {}), 2);

  const long longest = ::pathconf(temp.path.c_str(), _PC_NAME_MAX);
  const struct {
    std::filesystem::path pdf;
    const char* cause;
  } refused[] = {
      {temp.path / "missing" / "score.pdf", "The folder does not exist"},
      {temp.path / (std::string(static_cast<size_t>(longest) - 3, 'p') + ".pdf"),
       "The name is longer than the file system allows"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(print_into(c.pdf),
              std::vector<std::string>{"Unable to print into the PDF file " + c.pdf.string() + ".\r" +
                                       c.cause + "; no file was changed."});
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path), {}), 2);

  // Qt's writing of the file fails half-way, as on a full disk, without a word: the file printed
  // so far is cut short, and the one there stays.
  const std::string printed = file_text(pdf);
  std::vector<std::string> said;
  {
    const test::FileSizeLimit limit(1024);
    said = print_into(pdf);
  }
  EXPECT_EQ(said, std::vector<std::string>{"Unable to print into the PDF file " + pdf.string() +
                                           ".\rThe file could not be written whole; no file was changed."});
  EXPECT_EQ(file_text(pdf), printed);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path), {}), 2);
}

// A PDF file printed onto a link goes into the file the link names, in the link's target folder,
// and the link stays; what an interrupted print into that file left beside it goes.
TEST_F(PrintedPdfFile, APdfFilePrintedOntoALinkGoesIntoTheFileTheLinkNames) {
  const std::filesystem::path links = temp.path / "links";
  const std::filesystem::path real = temp.path / "real";
  std::filesystem::create_directory(links);
  std::filesystem::create_directory(real);
  test::write_bytes(real / "score.pdf", "the old file");
  test::write_bytes(real / ".score.pdf.vellora-save", "what an interrupted print left");
  std::filesystem::create_symlink("../real/score.pdf", links / "score.pdf");
  EXPECT_TRUE(print_into(links / "score.pdf").empty());
  EXPECT_TRUE(std::filesystem::is_symlink(links / "score.pdf"));
  EXPECT_TRUE(file_text(real / "score.pdf").starts_with("%PDF-"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(links), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(real), {}), 1);
}

// A name is bytes: a PDF file in a folder, and of a name, in Latin-1 is printed as any other.
TEST_F(PrintedPdfFile, APdfFileNamedInAnyEncodingIsPrinted) {
  const std::filesystem::path folder = temp.path / "dossier-\xe9";
  std::filesystem::create_directory(folder);
  const std::filesystem::path pdf = folder / "sc\xe9ne-\xff.pdf";
  EXPECT_TRUE(print_into(pdf).empty());
  EXPECT_TRUE(file_text(pdf).starts_with("%PDF-"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

}  // namespace
}  // namespace vellora
