#pragma once
// The ALSA sequencer's output ports as the program reaches them: a module of its own (RtMidi, and
// JACK with it), loaded when the MIDI output devices are first listed or opened, so that none of
// it is loaded at start-up. The module and the program are built together.

#include <cstddef>
#include <string>

namespace vellora::qt {

class SequencerPorts {
 public:
  virtual ~SequencerPorts() = default;
  // Lists the ports anew; the names stand until the next count.
  virtual int port_count() = 0;
  virtual std::string port_name(int port) = 0;
  // Opens one port (0 for the first), closing none: false when it did not open.
  virtual bool open_port(int port) = 0;
  virtual void close_port() = 0;
  // One message of `size` bytes to the open port; false when it was refused.
  virtual bool send(const unsigned char* bytes, size_t size) = 0;
};

// The module's one entry: the sequencer's client, which the caller owns; null when the machine
// has no sequencer.
inline constexpr const char* kSequencerEntry = "vellora_make_sequencer_ports";
using MakeSequencerPorts = SequencerPorts* (*)();

// Where the build put the module. The path is compiled into one file only, so that every other
// file compiles the same wherever the tree is checked out.
std::string sequencer_module_file();

}  // namespace vellora::qt
