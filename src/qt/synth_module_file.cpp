/*
 * Expands VELLORA_SYNTH_MODULE, which the build must define as a string.
 */
#include "qt/synth_module_file.h"

namespace vellora::qt {

std::string synth_module_file() { return VELLORA_SYNTH_MODULE; }

}  // namespace vellora::qt
