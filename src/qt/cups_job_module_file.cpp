/*
 * Returns the macro VELLORA_CUPS_JOB_MODULE, which must be defined for this to compile.
 */
#include "qt/cups_job_entry.h"

namespace vellora::qt {

std::string cups_job_module_file() { return VELLORA_CUPS_JOB_MODULE; }

}  // namespace vellora::qt
