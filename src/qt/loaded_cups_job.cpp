/*
 * Hands a raw print job to an entry looked up in a separately loaded module, passing strings and
 * report by address; a failed lookup becomes a NotOpened report.
 */
#include "qt/cups_job_entry.h"
#include "qt/module_entry.h"

namespace vellora::qt {

platform::SendReport send_loaded_cups_raw_job(const std::string& queue, const std::string& title,
                                              const std::string& bytes) {
  auto send = reinterpret_cast<SendCupsRawJob>(module_entry(cups_job_module_file(), kCupsJobEntry));
  if (send == nullptr) return {platform::SendResult::NotOpened, "the CUPS print service cannot be reached"};
  platform::SendReport report;
  send(&queue, &title, &bytes, &report);
  return report;
}

}  // namespace vellora::qt
