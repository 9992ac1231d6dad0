// Staff notation on the desktop's printers, against a real CUPS of the test's own that has an
// embosser's raw queue and a 600 dpi office printer: the print dialog never opens on the raw queue,
// but on the PDF file when the raw queue is the only printer, the printer lists hold a queue added
// while the program runs, and a sheet comes out on the paper its queue gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "qt/pdf_page_size.h"
#include "qt/private_cups.h"
#include "qt/program_on_desktop_printers.h"
#include "support/temp_folder.h"
#include "support/test_app.h"
#include "windows/settings/device_lists.h"

namespace vellora {
namespace {

// The program on the private CUPS, with a score of one page to print.
struct PrintingOnCups : test::ProgramOnDesktopPrinters {
  PrintingOnCups() {
    test::make_empty_score(app, 1, 4);
    app.edit_ports.Unload_Stave_Views();
    app.edit_ports.Notation_DefineStaves();
  }
  // The print dialog's offer when it is cancelled.
  ui::PrinterRequest offer() {
    dialogs.forget();
    dialogs.answer_printer(std::nullopt);
    app.main_frame.find_menu("Print")->click();
    return dialogs.printer_requests().at(0);
  }
};

std::string offered(const ui::PrinterRequest& request) {
  if (request.current < 0 || request.current >= static_cast<int>(request.printers.size())) return {};
  return request.printers[static_cast<std::size_t>(request.current)];
}

TEST(CupsPrinting, TheDialogOpensOnThePrinterAndNeverOnTheEmbossersRawQueue) {
  START_PRIVATE_CUPS(cups);
  // Listed first, and with no default printer on the system.
  ASSERT_TRUE(cups.add_raw_queue("Braille")) << cups.problem();
  ASSERT_TRUE(cups.add_printer_queue("Office", "A4")) << cups.problem();
  PrintingOnCups p;
  EXPECT_TRUE(p.printers.is_raw("Braille"));
  EXPECT_FALSE(p.printers.is_raw("Office"));
  EXPECT_FALSE(p.printers.is_raw("Elsewhere"));
  // The Printer tab's choice is the raw queue, as a preferences file naming no printer installed
  // left it before.
  fill_printer_lists(p.app.settings_dialog.preferences());
  p.app.settings.Printer_Index = 0;
  const ui::PrinterRequest request = p.offer();
  EXPECT_EQ(request.printers, (std::vector<std::string>{"Braille", "Office"}));
  EXPECT_EQ(offered(request), "Office");
}

// A transcriber whose only printer is the embosser: the dialog opens on the PDF file, and the
// embosser's queue gets the sheet only when picked by hand.
TEST(CupsPrinting, TheDialogOpensOnThePdfFileWhenTheEmbossersRawQueueIsTheOnlyPrinter) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_raw_queue("Embosser")) << cups.problem();
  PrintingOnCups p;
  fill_printer_lists(p.app.settings_dialog.preferences());
  p.app.settings.Printer_Index = 0;
  const ui::PrinterRequest request = p.offer();
  EXPECT_EQ(request.printers, (std::vector<std::string>{"Embosser"}));
  EXPECT_EQ(request.current, ui::PrinterAnswer::kPdfFile);
  EXPECT_EQ(p.app.settings.Printer_Index, 0) << "the Printer tab keeps its choice";

  p.dialogs.forget();
  p.dialogs.answer_printer(ui::PrinterAnswer{.printer = 0});
  p.app.main_frame.find_menu("Print")->click();
  EXPECT_TRUE(p.dialogs.messages().empty());
  const std::optional<std::string> job = cups.next_job();
  ASSERT_TRUE(job) << "no job arrived:\n" << cups.log_tail();
  EXPECT_TRUE(job->starts_with("%PDF")) << job->substr(0, 16);
}

TEST(CupsPrinting, AQueueAddedWhileTheProgramRunsIsListedWhenADialogOpens) {
  START_PRIVATE_CUPS(cups);
  ASSERT_TRUE(cups.add_printer_queue("Office", "A4")) << cups.problem();
  PrintingOnCups p;
  fill_printer_lists(p.app.settings_dialog.preferences());
  ASSERT_TRUE(cups.add_raw_queue("Braille")) << cups.problem();
  p.app.main_frame.find_menu("Embosser_Set")->click();
  EXPECT_EQ(p.app.settings_dialog.embosser_printer_box.items(),
            (std::vector<std::string>{"Braille", "Office"}));
  p.app.settings_dialog.embosser_tab_cancel.click();
  ASSERT_TRUE(cups.add_printer_queue("Annex", "A4")) << cups.problem();
  EXPECT_EQ(p.offer().printers, (std::vector<std::string>{"Annex", "Braille", "Office"}));
}

TEST(CupsPrinting, ASheetComesOutOnThePaperItsQueueGives) {
  START_PRIVATE_CUPS(cups);
  const struct {
    const char* queue;
    const char* paper;
    const char* named;  // as pdfinfo names the paper
  } cases[] = {{"OfficeA4", "A4", "(A4)"}, {"OfficeLetter", "Letter", "(letter)"}};
  for (const auto& c : cases) ASSERT_TRUE(cups.add_printer_queue(c.queue, c.paper)) << cups.problem();
  PrintingOnCups p;
  test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    const std::vector<std::string> names = p.printers.names();
    const auto at = std::find(names.begin(), names.end(), c.queue);
    ASSERT_NE(at, names.end());
    p.dialogs.forget();
    p.dialogs.answer_printer(ui::PrinterAnswer{.printer = static_cast<int>(at - names.begin())});
    p.app.main_frame.find_menu("Print")->click();
    EXPECT_TRUE(p.dialogs.messages().empty());
    const std::optional<std::string> job = cups.next_job();
    ASSERT_TRUE(job) << "no job arrived:\n" << cups.log_tail();
    const std::string pdf = (folder.path / (std::string(c.queue) + ".pdf")).string();
    test::write_bytes(pdf, *job);
    const std::string size = test::pdf_page_size(pdf);
    EXPECT_TRUE(size.ends_with(c.named)) << size;
  }
}

}  // namespace
}  // namespace vellora
