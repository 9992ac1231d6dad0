// File Print: the print dialog offers the installed printers and a PDF file, the range of pages and
// the number of copies; the pages chosen are printed one sheet each, the whole range once for each
// copy (1, 2, 3, 1, 2, 3).

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "base/cp1252.h"
#include "base/failure.h"
#include "print/sheet_printing.h"
#include "score/installed_printers.h"
#include "windows/frame/main_frame.h"

namespace vellora {

namespace {

// The pages to print, counted from 1.
struct PageRange {
  int from = 1;
  int to = 1;
};

// The pages the answer chose; none when it names a page the score does not have or runs backwards,
// or asks for no copy, which the dialog does not accept.
std::optional<PageRange> chosen_pages(const ui::PrinterAnswer& answer, int pages) {
  if (answer.all_pages) return PageRange{1, pages};
  if (answer.from_page < 1 || answer.to_page > pages || answer.from_page > answer.to_page)
    return std::nullopt;
  return PageRange{answer.from_page, answer.to_page};
}

// Puts the current page back however printing ends.
class PageKept {
 public:
  explicit PageKept(int16_t& page) : page_(page), kept_(page) {}
  ~PageKept() { page_ = kept_; }
  PageKept(const PageKept&) = delete;
  PageKept& operator=(const PageKept&) = delete;

 private:
  int16_t& page_;
  int16_t kept_;
};

// A PDF file not written: the cause the file system gave, or none known when the printing itself
// failed. The file that was there stays as it was.
void report_unwritten_pdf(ui::DialogService& dialogs, const std::string& path,
                          const std::string& cause = {}) {
  dialogs.message_box(
      "Unable to print into the PDF file " + utf8_to_cp1252(path) + ".\r" +
          (cause.empty() ? std::string("The file could not be written") : utf8_to_cp1252(cause)) +
          "; no file was changed.",
      ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
}

}  // namespace

void MainFrame::Print_Click() {
  const PrintCommandContext& print = ctx_.print;
  const SheetPrinting printing = print.sheet_printing();
  const int pages = printing.edit.score.Last_Page + 1;

  // Printers come and go while the program runs: the dialog offers those installed now, and opens
  // on the Printer tab's choice unless that is gone or a raw queue (an embosser's, which would
  // take the sheet's page description as braille); on the PDF file when every printer is raw. A
  // raw queue the user picks in the dialog still gets the sheet.
  read_installed_printers(print.settings, print.printers);
  ui::PrinterRequest request;
  request.printers = print.settings.installed_printers;
  const int printer = staff_printer(request.printers, print.settings.Printer_Index, print.printers);
  request.current = printer >= 0 ? printer : ui::PrinterAnswer::kPdfFile;
  request.min_page = 1;
  request.max_page = pages;
  request.from_page = request.to_page = std::clamp(print.Current_Page + 1, 1, pages);
  // The printer chosen prints this time only: the Printer tab's choice stays as it is.
  const std::optional<ui::PrinterAnswer> answer = print.dialogs.choose_printer(request);
  if (!answer || answer->copies < 1) return;
  const std::optional<PageRange> range = chosen_pages(*answer, pages);
  if (!range) return;
  const bool to_pdf = answer->printer == ui::PrinterAnswer::kPdfFile;
  if (to_pdf ? answer->pdf_file.empty()
             : answer->printer < 0 || answer->printer >= static_cast<int>(request.printers.size()))
    return;

  const PageKept kept(print.Current_Page);
  if (!to_pdf) {
    // One job a sheet. A printer that fails is reported once: the sheets after it would fail alike.
    for (int copy = 1; copy <= answer->copies; ++copy)
      for (int page = range->from; page <= range->to; ++page) {
        print.Current_Page = static_cast<int16_t>(page - 1);
        if (!print_page_to_printer(printing, print.printers,
                                   request.printers[static_cast<std::size_t>(answer->printer)]))
          return;
      }
    return;
  }

  // Every sheet, copies included, is a page of the one file.
  try {
    const std::unique_ptr<platform::PrintJob> job = print.printers.start_pdf_job(answer->pdf_file, "Vellora");
    if (!job) {
      report_unwritten_pdf(print.dialogs, answer->pdf_file);
      return;
    }
    bool first_sheet = true;
    for (int copy = 1; copy <= answer->copies; ++copy)
      for (int page = range->from; page <= range->to; ++page) {
        if (!first_sheet) job->new_page();
        first_sheet = false;
        print.Current_Page = static_cast<int16_t>(page - 1);
        print_page_on(printing, *job);
      }
    if (!job->end_document()) report_unwritten_pdf(print.dialogs, answer->pdf_file);
  } catch (const Failure& failure) {
    report_unwritten_pdf(print.dialogs, answer->pdf_file, failure.detail());
  }
}

}  // namespace vellora
