#pragma once
// The devices this build cannot reach yet: they say so plainly instead of pretending. No sound is
// played, no MIDI device is listed, no printer is installed and no embosser port can be written.

#include "platform/platform.h"

namespace vellora::platform {

class SilentSounds : public Sounds {
 public:
  void play(const std::string&, bool) override {}
};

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

class NoPrinters : public Printers {
 public:
  std::vector<std::string> names() override { return {}; }
  std::string default_printer() override { return {}; }
  std::unique_ptr<PrintJob> start_job(const std::string&, const std::string&) override { return nullptr; }
  bool send_raw(const std::string&, const std::string&) override { return false; }
};

class NoEmbosserPort : public EmbosserPort {
 public:
  bool write(const std::string&, const std::string&) override { return false; }
};

}  // namespace vellora::platform
