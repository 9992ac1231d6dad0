// The module of the ALSA sequencer's output ports: RtMidi, and the JACK library it brings, are
// loaded when the MIDI output devices are first listed or opened, not when the program starts.

#include <RtMidi.h>

#include <memory>
#include <utility>

#include "qt/sequencer_entry.h"

namespace vellora::qt {
namespace {

// RtMidi reports its errors here instead of throwing; the caller sees them as a port that did not
// open or a message that was refused.
void note_error(RtMidiError::Type type, const std::string&, void* failed) {
  if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) *static_cast<bool*>(failed) = true;
}

class RtMidiSequencer : public SequencerPorts {
 public:
  explicit RtMidiSequencer(std::unique_ptr<RtMidiOut> out) : out_(std::move(out)) {
    out_->setErrorCallback(note_error, &failed_);
  }
  int port_count() override {
    failed_ = false;
    return static_cast<int>(out_->getPortCount());
  }
  std::string port_name(int port) override { return out_->getPortName(static_cast<unsigned int>(port)); }
  bool open_port(int port) override {
    failed_ = false;
    out_->openPort(static_cast<unsigned int>(port), "Vellora Output");
    return !failed_ && out_->isPortOpen();
  }
  void close_port() override { out_->closePort(); }
  bool send(const unsigned char* bytes, size_t size) override {
    failed_ = false;
    out_->sendMessage(bytes, size);
    return !failed_;
  }

 private:
  std::unique_ptr<RtMidiOut> out_;
  bool failed_ = false;
};

}  // namespace
}  // namespace vellora::qt

extern "C" __attribute__((visibility("default"))) vellora::qt::SequencerPorts*
vellora_make_sequencer_ports() {
  try {
    return new vellora::qt::RtMidiSequencer(std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Vellora"));
  } catch (const RtMidiError&) {
    return nullptr;
  }
}
