#include "qt/desktop_midi_output.h"

#include <RtMidi.h>

#include "qt/synth_module_file.h"

namespace vellora::qt {

namespace {

constexpr const char* kSynthName = "Built-in Synthesizer";

// RtMidi reports its errors here instead of throwing; the caller sees them as a port that did not
// open.
void note_error(RtMidiError::Type type, const std::string&, void* failed) {
  if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) *static_cast<bool*>(failed) = true;
}

}  // namespace

DesktopMidiOutput::DesktopMidiOutput() : synth_(synth_module_file()) {}

DesktopMidiOutput::~DesktopMidiOutput() { close(); }

RtMidiOut* DesktopMidiOutput::sequencer() {
  if (!sequencer_tried_) {
    sequencer_tried_ = true;
    try {
      sequencer_ = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Vellora");
      sequencer_->setErrorCallback(note_error, &sequencer_failed_);
    } catch (const RtMidiError&) {
      sequencer_.reset();
    }
  }
  return sequencer_.get();
}

int DesktopMidiOutput::device_count() {
  port_names_.clear();
  if (RtMidiOut* out = sequencer()) {
    sequencer_failed_ = false;
    const unsigned int ports = out->getPortCount();
    for (unsigned int i = 0; i < ports; ++i) port_names_.push_back(out->getPortName(i));
  }
  return 1 + static_cast<int>(port_names_.size());
}

std::string DesktopMidiOutput::device_name(int device) {
  if (device == 0) return kSynthName;
  if (device < 1 || device > static_cast<int>(port_names_.size())) return {};
  return port_names_[static_cast<size_t>(device - 1)];
}

bool DesktopMidiOutput::port_open() const { return open_ != Open::None; }

int DesktopMidiOutput::open(int device) {
  close();
  if (device == -1 || device == 0) {
    if (!synth_.open()) return kOpenFailed;
    open_ = Open::Synth;
    return 0;
  }
  RtMidiOut* out = sequencer();
  if (out == nullptr || device < 1 || device > static_cast<int>(out->getPortCount())) return kBadDeviceId;
  sequencer_failed_ = false;
  out->openPort(static_cast<unsigned int>(device - 1), "Vellora Output");
  if (sequencer_failed_ || !out->isPortOpen()) return kOpenFailed;
  open_ = Open::Port;
  return 0;
}

int DesktopMidiOutput::short_message(uint32_t message) {
  switch (open_) {
    case Open::None:
      return kInvalidHandle;
    case Open::Synth:
      return synth_.send(message) ? 0 : kInvalidHandle;
    case Open::Port: {
      const unsigned char bytes[3] = {static_cast<unsigned char>(message & 0xFF),
                                      static_cast<unsigned char>((message >> 8) & 0x7F),
                                      static_cast<unsigned char>((message >> 16) & 0x7F)};
      if (bytes[0] < 0x80) return kInvalidHandle;
      const int status = bytes[0] & 0xF0;
      const size_t size = status == 0xC0 || status == 0xD0 ? 2 : 3;
      sequencer_failed_ = false;
      sequencer_->sendMessage(bytes, size);
      return sequencer_failed_ ? kInvalidHandle : 0;
    }
  }
  return kInvalidHandle;
}

int DesktopMidiOutput::reset() {
  switch (open_) {
    case Open::None:
      return kInvalidHandle;
    case Open::Synth:
      return synth_.all_notes_off() ? 0 : kInvalidHandle;
    case Open::Port: {
      // All notes off (controller 123) on every channel.
      for (int channel = 0; channel < 16; ++channel) {
        const unsigned char bytes[3] = {static_cast<unsigned char>(0xB0 + channel), 123, 0};
        sequencer_->sendMessage(bytes, 3);
      }
      return 0;
    }
  }
  return kInvalidHandle;
}

int DesktopMidiOutput::close() {
  switch (open_) {
    case Open::None:
      return kInvalidHandle;
    case Open::Synth:
      synth_.close();
      break;
    case Open::Port:
      sequencer_->closePort();
      break;
  }
  open_ = Open::None;
  return 0;
}

}  // namespace vellora::qt
