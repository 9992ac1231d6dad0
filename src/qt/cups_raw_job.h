#pragma once
// One raw job to a CUPS queue: the bytes reach the device as they are, through no filter.

#include <string>

#include "platform/platform.h"

namespace vellora::qt {

// The queue may carry an instance ("queue/instance"); a raw job goes to the queue itself. A job
// CUPS does not take whole is withdrawn, and the report says why, naming the queue.
platform::SendReport send_cups_raw_job(const std::string& queue, const std::string& title,
                                       const std::string& bytes);

}  // namespace vellora::qt
