#include "qt/desktop_printers.h"

#include <QPrinterInfo>
#include <QStringList>

#include "qt/conversions.h"
#include "qt/cups_job_entry.h"
#include "qt/printer_job.h"

namespace vellora::qt {

std::vector<std::string> DesktopPrinters::names() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(from_qstring(name));
  return names;
}

std::string DesktopPrinters::default_printer() { return from_qstring(QPrinterInfo::defaultPrinterName()); }

bool DesktopPrinters::is_raw(const std::string& printer) {
  // CUPS gives a queue made without a driver (lpadmin -m raw) this make and model.
  return QPrinterInfo::printerInfo(to_qstring(printer)).makeAndModel() == QLatin1String("Local Raw Printer");
}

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
  return send_loaded_cups_raw_job(to_qstring(printer).toStdString(), "Vellora braille", bytes);
}

}  // namespace vellora::qt
