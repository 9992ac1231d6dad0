#include <dlfcn.h>

#include "qt/cups_job_entry.h"

namespace vellora::qt {

platform::SendReport send_loaded_cups_raw_job(const std::string& queue, const std::string& title,
                                              const std::string& bytes) {
  // The module stays loaded to the end of the process, as libcups keeps state of its own.
  const std::string file = cups_job_module_file();
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto send = module != nullptr ? reinterpret_cast<SendCupsRawJob>(dlsym(module, kCupsJobEntry)) : nullptr;
  if (send == nullptr) return {platform::SendResult::NotOpened, "the CUPS print service cannot be reached"};
  platform::SendReport report;
  send(&queue, &title, &bytes, &report);
  return report;
}

}  // namespace vellora::qt
