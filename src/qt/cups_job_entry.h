#pragma once
// Raw CUPS jobs as the program reaches them: a module of its own, loaded with the first job, so that
// libcups and the libraries it brings are not loaded at start-up. The module and the program are
// built together.

#include <string>

#include "platform/platform.h"

namespace vellora::qt {

// The module's one entry: sends one raw job and says how it went.
inline constexpr const char* kCupsJobEntry = "vellora_send_cups_raw_job";
using SendCupsRawJob = void (*)(const std::string* queue, const std::string* title, const std::string* bytes,
                                platform::SendReport* report);

// Where the build put the module. The path is compiled into one file only, so that every other
// file compiles the same wherever the tree is checked out.
std::string cups_job_module_file();

// Sends the job through the module, loading it the first time. A module that cannot be loaded is a
// job that was not opened, and the report says so.
platform::SendReport send_loaded_cups_raw_job(const std::string& queue, const std::string& title,
                                              const std::string& bytes);

}  // namespace vellora::qt
