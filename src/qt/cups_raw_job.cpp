#include "qt/cups_raw_job.h"

#include <cups/cups.h>

namespace vellora::qt {

platform::SendResult send_cups_raw_job(const std::string& queue, const std::string& title,
                                       const std::string& bytes) {
  using platform::SendResult;
  const std::string destination = queue.substr(0, queue.find('/'));
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return SendResult::NotOpened;
  // A job that cannot be completed is withdrawn, so the embosser never gets half a document.
  auto withdraw = [&] {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, destination.c_str(), job, 0);
    return SendResult::NotSent;
  };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, destination.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE)
    return withdraw();
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.c_str());
    return withdraw();
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.c_str()) != IPP_STATUS_OK) return withdraw();
  return SendResult::Sent;
}

}  // namespace vellora::qt
