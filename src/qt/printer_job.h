#pragma once
// Print jobs on the desktop: a sheet is a page of a QPrinter, on an installed printer (a CUPS
// queue) or in a PDF file, drawn through a painter canvas in the scale the printing sets.

#include <memory>
#include <string>

#include "platform/platform.h"

namespace vellora::qt {

// A job on the installed printer `printer`, on the paper the queue gives; none when no such
// printer exists or it cannot be opened (nothing is then sent anywhere).
std::unique_ptr<platform::PrintJob> start_printer_job(const std::string& printer, const std::string& title);

// A job whose pages go into the PDF file `path` (the locale's paper, locale_paper(), with a quarter
// inch of margin all round, drawn at `dots_per_inch`, 300 unless a printer of another resolution is
// stood in for). The pages go into a new file beside it (FileReplacement), which takes its place
// when the document ends: failure 75 with the cause when the new file cannot be made or put in
// place, none when Qt cannot print into it. Needs a Qt application object.
std::unique_ptr<platform::PrintJob> start_pdf_job(const std::string& path, const std::string& title,
                                                  int dots_per_inch = 300);

}  // namespace vellora::qt
