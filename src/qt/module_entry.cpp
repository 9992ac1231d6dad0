/*
 * Resolves an entry through dlopen and dlsym, leaving the module's handle open afterwards.
 */
#include "qt/module_entry.h"

#include <dlfcn.h>

namespace vellora::qt {

void* module_entry(const std::string& file, const char* entry) {
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  return module != nullptr ? dlsym(module, entry) : nullptr;
}

}  // namespace vellora::qt
