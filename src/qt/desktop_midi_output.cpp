/*
 * Turns the program's device numbers and packed short messages into calls on either the
 * synthesizer or one sequencer port. open_ records which of the two is in use, and sending,
 * resetting and closing all switch on it, so at most one device is open at a time. device_count
 * refreshes the name list that device_name reads, so a count comes before the names.
 */
#include "qt/desktop_midi_output.h"

#include <utility>

#include "qt/module_entry.h"
#include "qt/synth_module_file.h"

namespace vellora::qt {

namespace {

constexpr const char* kSynthName = "Built-in Synthesizer";

}  // namespace

DesktopMidiOutput::DesktopMidiOutput() : DesktopMidiOutput(synth_module_file(), sequencer_module_file()) {}

DesktopMidiOutput::DesktopMidiOutput(std::string synth_module, std::string sequencer_module)
    : synth_(std::move(synth_module)), sequencer_module_(std::move(sequencer_module)) {}

DesktopMidiOutput::~DesktopMidiOutput() { close(); }

SequencerPorts* DesktopMidiOutput::sequencer() {
  // The flag is set before the attempt, so a module that failed to load is not tried again and
  // later calls return null.
  if (!sequencer_tried_) {
    sequencer_tried_ = true;
    if (auto make = reinterpret_cast<MakeSequencerPorts>(module_entry(sequencer_module_, kSequencerEntry)))
      sequencer_.reset(make());
  }
  return sequencer_.get();
}

int DesktopMidiOutput::device_count() {
  port_names_.clear();
  if (SequencerPorts* out = sequencer()) {
    const int ports = out->port_count();
    for (int i = 0; i < ports; ++i) port_names_.push_back(out->port_name(i));
  }
  // The extra one is the synthesizer, counted without loading its module: two ports give 3.
  return 1 + static_cast<int>(port_names_.size());
}

std::string DesktopMidiOutput::device_name(int device) {
  if (device == 0) return kSynthName;
  if (device < 1 || device > static_cast<int>(port_names_.size())) return {};
  return port_names_[static_cast<size_t>(device - 1)];
}

bool DesktopMidiOutput::port_open() const { return open_ != Open::None; }

int DesktopMidiOutput::open(int device) {
  // The old device is closed even when the new open then fails, which leaves nothing open.
  close();
  if (device == -1 || device == 0) {
    if (!synth_.open()) return kOpenFailed;
    open_ = Open::Synth;
    return 0;
  }
  SequencerPorts* out = sequencer();
  // The range is checked against the current port count, not the stored names, so no listing is
  // needed first.
  if (out == nullptr || device < 1 || device > out->port_count()) return kBadDeviceId;
  if (!out->open_port(device - 1)) return kOpenFailed;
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
      // Program change and channel pressure carry one data byte: status 0xC5 goes out as 2 bytes,
      // 0x95 as 3.
      const size_t size = status == 0xC0 || status == 0xD0 ? 2 : 3;
      return sequencer_->send(bytes, size) ? 0 : kInvalidHandle;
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
        sequencer_->send(bytes, 3);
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
      // sequencer_ is not null here, since Open::Port is set only after it opened a port.
      sequencer_->close_port();
      break;
  }
  open_ = Open::None;
  return 0;
}

}  // namespace vellora::qt
