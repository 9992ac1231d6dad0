#include "qt/cups_raw_job.h"

#include <cups/cups.h>

namespace vellora::qt {

namespace {

// Why CUPS would not take the job, from what it answered, naming the queue.
std::string refusal(const std::string& queue) {
  const std::string named = "the CUPS queue " + queue;
  const ipp_status_t status = cupsLastError();
  const std::string message = cupsLastErrorString();
  // A queue that is not there is refused before the scheduler is asked, with the system's own
  // message; asking for it by name tells the two apart.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
  const bool exists = dest != nullptr;
  cupsFreeDests(exists ? 1 : 0, dest);
  if (!exists && status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return named + " does not exist";
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      return named + " does not exist";
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return named + " is not accepting jobs";
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return "the CUPS print service cannot be reached";
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
      return named + " takes no jobs from this user";
    default:
      return named + " refused the job: " + message;
  }
}

}  // namespace

platform::SendReport send_cups_raw_job(const std::string& queue, const std::string& title,
                                       const std::string& bytes) {
  using platform::SendResult;
  const std::string destination = queue.substr(0, queue.find('/'));
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return {SendResult::NotOpened, refusal(destination)};
  // A job that cannot be completed is withdrawn, so the embosser never gets half a document.
  auto withdraw = [&] {
    const std::string why = refusal(destination);
    cupsCancelJob2(CUPS_HTTP_DEFAULT, destination.c_str(), job, 0);
    return platform::SendReport{SendResult::NotSent, why};
  };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, destination.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE)
    return withdraw();
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.c_str());
    return withdraw();
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.c_str()) != IPP_STATUS_OK) return withdraw();
  return {};
}

}  // namespace vellora::qt
