/*
 * Supplies the module's path from VELLORA_SEQUENCER_MODULE, a macro that must be defined when this
 * compiles.
 */
#include "qt/sequencer_entry.h"

namespace vellora::qt {

std::string sequencer_module_file() { return VELLORA_SEQUENCER_MODULE; }

}  // namespace vellora::qt
