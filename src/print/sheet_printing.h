#pragma once
// A page of the score onto a sheet: on the current page of a print job the caller opened (a PDF
// file takes one page after another), or as a job of one sheet on an installed printer.

#include <string>

#include "editing/edit_context.h"
#include "notation/notation_context.h"
#include "platform/platform.h"
#include "print/print_context.h"
#include "score/score_document.h"

namespace vellora {

// What printing needs besides the sheet.
struct SheetPrinting {
  EditContext edit;
  NotationRegisters& draw;
  PrintRegisters& print;
  const ScoreDocument& doc;
};

// Prints Current_Page on the job's current page; the caller ends the page or the document.
void print_page_on(const SheetPrinting& printing, platform::PrintJob& job);

// Prints Current_Page as a job of one sheet on the installed printer named `printer`. A printer that
// does not exist or cannot be opened prints nothing anywhere and is reported in the error box under
// the page drawing's name, as is a document the printer refuses to end. Tells whether the sheet
// went to the printer.
bool print_page_to_printer(const SheetPrinting& printing, platform::Printers& printers,
                           const std::string& printer);

}  // namespace vellora
