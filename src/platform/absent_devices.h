#pragma once
// The devices this build cannot reach yet: they say so plainly instead of pretending. No MIDI
// device is listed.

#include "platform/platform.h"

namespace vellora::platform {

class NoMidiOutput : public MidiOutput {
 public:
  // The error numbers of the Windows multimedia interface the callers report.
  static constexpr int kBadDeviceId = 2;
  static constexpr int kInvalidHandle = 5;

  int device_count() override { return 0; }
  std::string device_name(int) override { return {}; }
  int open(int) override { return kBadDeviceId; }
  int short_message(uint32_t) override { return kInvalidHandle; }
  int reset() override { return kInvalidHandle; }
  int close() override { return kInvalidHandle; }
};

}  // namespace vellora::platform
