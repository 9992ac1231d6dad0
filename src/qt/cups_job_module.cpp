// The module of raw CUPS jobs: libcups and what it brings (TLS, Kerberos, service discovery) are
// loaded with the first job to an embosser on a CUPS queue, not when the program starts.

#include "qt/cups_job_entry.h"
#include "qt/cups_raw_job.h"

extern "C" __attribute__((visibility("default"))) void vellora_send_cups_raw_job(
    const std::string* queue, const std::string* title, const std::string* bytes,
    vellora::platform::SendReport* report) {
  *report = vellora::qt::send_cups_raw_job(*queue, *title, *bytes);
}
