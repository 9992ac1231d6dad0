#pragma once
// The installed printers of the desktop: the CUPS queues as Qt lists them, and raw jobs to them
// for the embosser.

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vellora::qt {

class DesktopPrinters : public platform::Printers {
 public:
  std::vector<std::string> names() override;
  std::string default_printer() override;
  bool is_raw(const std::string& printer) override;
  // A job of staff notation on the queue named `printer`; none when it cannot be opened.
  std::unique_ptr<platform::PrintJob> start_job(const std::string& printer,
                                                const std::string& title) override;
  std::unique_ptr<platform::PrintJob> start_pdf_job(const std::string& path,
                                                    const std::string& title) override;
  platform::SendReport send_raw(const std::string& printer, const std::string& bytes) override;
};

}  // namespace vellora::qt
