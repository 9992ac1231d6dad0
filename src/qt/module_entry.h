#pragma once
// A module the program loads when it first needs it, so that the libraries it brings are not
// loaded at start-up: the address of its one entry. The module stays loaded to the end of the
// process, as the libraries behind it keep threads and state of their own.

#include <string>

namespace vellora::qt {

// Loads `file` (once; a loaded module is found again) and looks up `entry` in it; null when the
// module cannot be loaded or has no such entry.
void* module_entry(const std::string& file, const char* entry);

}  // namespace vellora::qt
