#include "qt/desktop_printers.h"

#include <QPrinterInfo>
#include <QStringList>

#include "qt/conversions.h"
#include "qt/cups_raw_job.h"
#include "qt/printer_job.h"

namespace vellora::qt {

std::vector<std::string> DesktopPrinters::names() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(from_qstring(name));
  return names;
}

std::string DesktopPrinters::default_printer() { return from_qstring(QPrinterInfo::defaultPrinterName()); }

std::unique_ptr<platform::PrintJob> DesktopPrinters::start_job(const std::string& printer,
                                                               const std::string& title) {
  return start_printer_job(printer, title);
}

std::unique_ptr<platform::PrintJob> DesktopPrinters::start_pdf_job(const std::string& path,
                                                                   const std::string& title) {
  return qt::start_pdf_job(path, title);
}

platform::SendReport DesktopPrinters::send_raw(const std::string& printer, const std::string& bytes) {
  // The program holds the names as its own text; CUPS takes them as the desktop spells them.
  return send_cups_raw_job(to_qstring(printer).toStdString(), "Vellora braille", bytes);
}

}  // namespace vellora::qt
