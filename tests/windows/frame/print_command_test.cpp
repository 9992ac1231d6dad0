// File Print on a score of three pages: the print dialog's offer, the sheets each choice prints on
// the installed printers or into a PDF file, and the current page afterwards whatever happened.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "config/build_folders.h"
#include "platform/fake_platform.h"
#include "score/installed_printers.h"
#include "score/pitch_tables.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

// A sheet as the printers received it: the job it belongs to and the page number printed on it.
struct Sheet {
  int job;
  int page;
  bool operator==(const Sheet&) const = default;
};

using Names = std::vector<std::string>;

void PrintTo(const Sheet& s, std::ostream* os) { *os << "{job " << s.job << ", page " << s.page << "}"; }

class PrintCommand : public ::testing::Test {
 protected:
  PrintCommand() {
    make_empty_score(app, 1, 4, 2);
    read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
    app.edit_ports.Unload_Stave_Views();
    app.edit_ports.Notation_DefineStaves();
    app.reg.Current_Page = 1;
    app.settings.Printer_Index = 0;
  }

  static ui::PrinterAnswer on_printer(int printer, int copies = 1) {
    return ui::PrinterAnswer{.printer = printer, .all_pages = true, .copies = copies};
  }
  static ui::PrinterAnswer pages(int from, int to, int copies = 1) {
    return ui::PrinterAnswer{
        .printer = 0, .all_pages = false, .from_page = from, .to_page = to, .copies = copies};
  }
  static ui::PrinterAnswer into_pdf(const std::string& path, int copies = 1) {
    return ui::PrinterAnswer{.printer = ui::PrinterAnswer::kPdfFile, .pdf_file = path, .copies = copies};
  }

  void print(const std::optional<ui::PrinterAnswer>& answer) {
    t.dialogs.forget();
    t.dialogs.answer_printer(answer);
    app.main_frame.find_menu("Print")->click();
  }

  // Every sheet of every job started, in order, by the page number printed at its top.
  std::vector<Sheet> sheets() const {
    std::vector<Sheet> found;
    const auto& jobs = t.fakes.printers.jobs;
    for (std::size_t j = 0; j < jobs.size(); ++j)
      for (const ui::RecordingCanvas& sheet : jobs[j].pages->pages) {
        int page = 0;
        for (const ui::DrawOp& op : sheet.ops())
          if (const auto* text = std::get_if<ui::DrawText>(&op); text && text->x == -10 && text->y == -500)
            page = std::stoi(text->text);
        found.push_back({static_cast<int>(j), page});
      }
    return found;
  }

  TestApp t;
  Application& app = t.app;
};

TEST_F(PrintCommand, TheDialogOffersThePrintersThePrinterTabChoseAndTheCurrentPage) {
  app.settings.Printer_Index = 1;
  print(std::nullopt);
  ASSERT_EQ(t.dialogs.printer_requests().size(), 1u);
  const ui::PrinterRequest& request = t.dialogs.printer_requests()[0];
  EXPECT_EQ(request.printers, (std::vector<std::string>{"Office Printer", "Generic"}));
  EXPECT_EQ(request.current, 1);
  EXPECT_EQ(request.min_page, 1);
  EXPECT_EQ(request.max_page, 3);
  EXPECT_EQ(request.from_page, 2);
  EXPECT_EQ(request.to_page, 2);
  // Cancelled: nothing printed, nothing said.
  EXPECT_TRUE(t.fakes.printers.jobs.empty());
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_EQ(app.reg.Current_Page, 1);
}

// The dialog offers the printers installed when it opens, queues added since start-up among them,
// and opens on the Printer tab's printer wherever the new list puts it; on the system's default
// when the tab's printer is gone or is a raw queue, whose device would take the sheet's page
// description for braille; never on a raw queue while another printer is installed.
TEST_F(PrintCommand, TheDialogOffersThePrintersInstalledNowAndOpensOnNoRawQueue) {
  const Names kNow = {"Braille", "Generic", "Laser", "Office Printer"};
  const struct {
    const char* what;
    const char* chosen;  // on the Printer tab from the printers installed at start-up
    std::optional<std::string> system_default;
    const char* offered;
  } cases[] = {
      {"the Printer tab's printer, moved down the list", "Office Printer", "Laser", "Office Printer"},
      {"a raw queue chosen: the system's default", "Braille", "Laser", "Laser"},
      {"a raw queue chosen and the default raw: the first printer not raw", "Braille", "Braille", "Generic"},
      {"the printer chosen removed: the system's default", "Gone", "Laser", "Laser"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.fakes.printers = platform::FakePrinters{};
    t.fakes.printers.printer_names = {"Braille", "Gone", "Office Printer"};
    read_installed_printers(app.settings, t.fakes.printers);
    const auto& installed = app.settings.installed_printers;
    app.settings.Printer_Index =
        static_cast<int16_t>(std::find(installed.begin(), installed.end(), c.chosen) - installed.begin());
    t.fakes.printers.printer_names = kNow;
    t.fakes.printers.raw_queues = {"Braille"};
    t.fakes.printers.default_name = c.system_default;
    print(std::nullopt);
    ASSERT_EQ(t.dialogs.printer_requests().size(), 1u);
    const ui::PrinterRequest& request = t.dialogs.printer_requests()[0];
    EXPECT_EQ(request.printers, kNow);
    ASSERT_GE(request.current, 0);
    EXPECT_EQ(request.printers[static_cast<std::size_t>(request.current)], c.offered);
  }
}

// Where no installed printer takes a page description, every queue being an embosser's raw one,
// the dialog opens on the PDF file; beside a printer that does, on that printer. A raw queue the
// user picks in the dialog is his to pick: the sheet goes to it.
TEST_F(PrintCommand, TheDialogOpensOnThePdfFileWhenEveryPrinterIsRawAndARawQueuePickedStillPrints) {
  const struct {
    const char* what;
    Names installed, raw;
    std::optional<std::string> system_default;
    int chosen;           // on the Printer tab
    const char* offered;  // "PDF file" for the PDF file
  } cases[] = {
      {"the embosser alone, chosen and the system's default",
       {"Embosser"},
       {"Embosser"},
       "Embosser",
       0,
       "PDF file"},
      {"two raw queues, none chosen", {"Braille", "Embosser"}, {"Braille", "Embosser"}, "", -1, "PDF file"},
      {"a raw queue and a printer", {"Embosser", "Office"}, {"Embosser"}, "Embosser", 0, "Office"},
      {"no printer", {}, {}, "", 0, "PDF file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.fakes.printers = platform::FakePrinters{};
    t.fakes.printers.printer_names = c.installed;
    t.fakes.printers.raw_queues = c.raw;
    t.fakes.printers.default_name = c.system_default;
    app.settings.installed_printers = c.installed;
    app.settings.Printer_Index = static_cast<int16_t>(c.chosen);
    print(std::nullopt);
    ASSERT_EQ(t.dialogs.printer_requests().size(), 1u);
    const ui::PrinterRequest request = t.dialogs.printer_requests()[0];
    EXPECT_EQ(request.printers, c.installed);
    if (request.current != ui::PrinterAnswer::kPdfFile) {
      ASSERT_GE(request.current, 0);
      ASSERT_LT(request.current, static_cast<int>(request.printers.size()));
    }
    EXPECT_EQ(request.current == ui::PrinterAnswer::kPdfFile
                  ? std::string("PDF file")
                  : request.printers[static_cast<std::size_t>(request.current)],
              c.offered);
    EXPECT_EQ(app.settings.Printer_Index, c.chosen) << "the Printer tab keeps its choice";

    // The first raw queue picked by hand: page 2 goes to it.
    if (c.raw.empty()) continue;
    const auto picked = std::find(c.installed.begin(), c.installed.end(), c.raw[0]) - c.installed.begin();
    ui::PrinterAnswer answer = pages(2, 2);
    answer.printer = static_cast<int>(picked);
    print(answer);
    EXPECT_EQ(sheets(), (std::vector<Sheet>{{0, 2}}));
    ASSERT_EQ(t.fakes.printers.jobs.size(), 1u);
    EXPECT_EQ(t.fakes.printers.jobs[0].printer, c.raw[0]);
    EXPECT_TRUE(t.dialogs.messages().empty());
  }
}

TEST_F(PrintCommand, EachCopyPrintsTheWholeRangeOnTheDestinationChosen) {
  struct Case {
    const char* what;
    ui::PrinterAnswer answer;
    std::vector<Sheet> sheets;
    const char* printer;  // every job's printer ("" for the PDF file)
  } cases[] = {
      {"all pages twice, one job a sheet",
       on_printer(1, 2),
       {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 3}},
       "Generic"},
      {"pages 2 to 3", pages(2, 3), {{0, 2}, {1, 3}}, "Office Printer"},
      {"the last page alone", pages(3, 3), {{0, 3}}, "Office Printer"},
      {"all pages twice into one PDF file",
       into_pdf("/tmp/score.pdf", 2),
       {{0, 1}, {0, 2}, {0, 3}, {0, 1}, {0, 2}, {0, 3}},
       ""},
      {"a range into a PDF file",
       [] {
         ui::PrinterAnswer a = into_pdf("/tmp/score.pdf");
         a.all_pages = false;
         a.from_page = 1;
         a.to_page = 2;
         return a;
       }(),
       {{0, 1}, {0, 2}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.fakes.printers.jobs.clear();
    print(c.answer);
    EXPECT_EQ(sheets(), c.sheets);
    for (const auto& job : t.fakes.printers.jobs) {
      EXPECT_EQ(job.printer, c.printer);
      EXPECT_EQ(job.pdf_file, c.printer[0] == '\0' ? "/tmp/score.pdf" : "");
      EXPECT_TRUE(job.pages->ended);
    }
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(app.reg.Current_Page, 1);
    // The printer chosen printed this time only.
    EXPECT_EQ(app.settings.Printer_Index, 0);
  }
}

TEST_F(PrintCommand, AnAnswerTheDialogWouldNotAcceptPrintsNothing) {
  struct Case {
    const char* what;
    ui::PrinterAnswer answer;
  } cases[] = {
      {"page 0", pages(0, 2)},
      {"a page past the last", pages(1, 4)},
      {"a range that runs backwards", pages(3, 2)},
      {"no copy", pages(1, 1, 0)},
      {"a printer not in the list", on_printer(2)},
      {"a PDF file without a name", into_pdf("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    print(c.answer);
    EXPECT_TRUE(t.fakes.printers.jobs.empty());
    EXPECT_TRUE(t.dialogs.messages().empty());
    EXPECT_EQ(app.reg.Current_Page, 1);
  }
}

TEST_F(PrintCommand, APrinterOrFileThatFailsIsReportedOnceAndTheCurrentPageComesBack) {
  struct Case {
    const char* what;
    ui::PrinterAnswer answer;
    void (*fault)(platform::FakePrinters&);
    std::size_t jobs;  // jobs started before printing stopped
    const char* said;
  } cases[] = {
      {"a printer that cannot be opened", on_printer(1, 2),
       [](platform::FakePrinters& p) { p.offline = {"Generic"}; }, 0, "In Procedure Notation_DrawStave"},
      {"a printer that refuses the first sheet", on_printer(0, 2),
       [](platform::FakePrinters& p) { p.jobs_refused_at_end = true; }, 1, "In Procedure Notation_DrawStave"},
      {"a PDF file that cannot be written", into_pdf("/tmp/score.pdf", 2),
       [](platform::FakePrinters& p) { p.pdf_refused = true; }, 0,
       "Unable to print into the PDF file /tmp/score.pdf."},
      {"a PDF file that cannot be finished", into_pdf("/tmp/score.pdf", 2),
       [](platform::FakePrinters& p) { p.jobs_refused_at_end = true; }, 1,
       "Unable to print into the PDF file /tmp/score.pdf."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.fakes.printers = platform::FakePrinters{};
    c.fault(t.fakes.printers);
    print(c.answer);
    EXPECT_EQ(t.fakes.printers.jobs.size(), c.jobs);
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_NE(t.dialogs.messages()[0].find(c.said), std::string::npos) << t.dialogs.messages()[0];
    EXPECT_EQ(app.reg.Current_Page, 1);
    EXPECT_EQ(app.settings.Printer_Index, 0);
  }
}

}  // namespace
}  // namespace vellora::test
