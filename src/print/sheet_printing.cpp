/*
 * Draws one score page onto a print job's current page; the variant for an installed printer opens
 * the job, draws through the same function, then ends the document and reports what failed.
 */
#include "print/sheet_printing.h"

#include <memory>
#include <string>

#include "base/failure.h"
#include "base/failure_scope.h"
#include "print/page_print.h"

namespace vellora {

void print_page_on(const SheetPrinting& printing, platform::PrintJob& job) {
  ui::Graphics printer(job.page());
  const PrintContext ctx{printing.edit, printer, printing.draw, printing.print, printing.doc};
  Notation_DrawStave_Print(ctx, job);
}

bool print_page_to_printer(const SheetPrinting& printing, platform::Printers& printers,
                           const std::string& printer) {
  FailureScope scope("Notation_DrawStave");
  std::unique_ptr<platform::PrintJob> job;
  scope.step([&] {
    job = printers.start_job(printer, "Vellora");
    if (!job) fail(kFailurePrinter, "the printer cannot be opened");
  });
  if (job) {
    print_page_on(printing, *job);
    if (!job->end_document()) scope.raise(kFailurePrinter);
  }
  // Read before the failures are reported, so the result rests on the scope as printing left it:
  // false without a job or when the document could not be ended.
  const bool printed = job && !scope.pending();
  ui::report_failures(printing.edit.dialogs, scope);
  return printed;
}

}  // namespace vellora
