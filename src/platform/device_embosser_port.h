#pragma once
// The embosser ports as the machine's device files, written as files: the parallel ports are the
// line printer devices and the serial ports the first two serial lines. A device is only ever
// opened, never created, so a port can write nothing but its own device.

#include <map>
#include <string>

#include "platform/platform.h"

namespace vellora::platform {

// "LPT1:" /dev/lp0, "LPT2:" /dev/lp1, "COM1:" /dev/ttyS0, "COM2:" /dev/ttyS1.
std::map<std::string, std::string> standard_embosser_devices();

class DeviceEmbosserPort : public EmbosserPort {
 public:
  explicit DeviceEmbosserPort(std::map<std::string, std::string> devices = standard_embosser_devices());
  SendReport write(const std::string& port, const std::string& bytes) override;

 private:
  std::map<std::string, std::string> devices_;
};

}  // namespace vellora::platform
