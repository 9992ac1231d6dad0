#pragma once
// The MIDI output devices of the desktop: the built-in synthesizer first, which also serves as the
// default device (-1), then the output ports of the ALSA sequencer through RtMidi. A machine
// without a sequencer or a sound device lists what it has; an open that fails is a failed result.
// The synthesizer's module is loaded when it is first opened, the sequencer's when the devices are
// first listed or one of its ports is opened; a module that cannot be loaded is a device missing.

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "qt/loaded_synth.h"
#include "qt/sequencer_entry.h"

namespace vellora::qt {

class DesktopMidiOutput : public platform::MidiOutput {
 public:
  // The error numbers of the multimedia interface the program reports.
  static constexpr int kBadDeviceId = 2;
  static constexpr int kInvalidHandle = 5;
  static constexpr int kOpenFailed = 4;

  DesktopMidiOutput();
  // With the modules at the paths given.
  DesktopMidiOutput(std::string synth_module, std::string sequencer_module);
  ~DesktopMidiOutput() override;
  DesktopMidiOutput(const DesktopMidiOutput&) = delete;
  DesktopMidiOutput& operator=(const DesktopMidiOutput&) = delete;

  int device_count() override;
  std::string device_name(int device) override;
  int open(int device) override;
  int short_message(uint32_t message) override;
  int reset() override;
  int close() override;

 private:
  bool port_open() const;
  // The sequencer's client, its module loaded on first use; null when the machine has no
  // sequencer.
  SequencerPorts* sequencer();

  LoadedSynth synth_;
  std::string sequencer_module_;
  std::unique_ptr<SequencerPorts> sequencer_;
  bool sequencer_tried_ = false;
  std::vector<std::string> port_names_;
  enum class Open { None, Synth, Port } open_ = Open::None;
};

}  // namespace vellora::qt
