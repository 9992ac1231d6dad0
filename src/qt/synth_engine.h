#pragma once
// The built-in synthesizer as the program reaches it: a module of its own (FluidSynth and what it
// brings: audio back-ends, sound-file and GLib libraries), loaded when the output is first opened,
// so that none of it is loaded at start-up. The module and the program are built together.

#include <cstdint>

namespace vellora::qt {

class SynthEngine {
 public:
  virtual ~SynthEngine() = default;
  // Opens the synthesizer playing to the desktop's sound; false when it cannot be opened.
  virtual bool open() = 0;
  virtual void close() = 0;
  // A short message packed status | data1 << 8 | data2 << 16; false when closed or refused.
  virtual bool send(uint32_t message) = 0;
  // Every note off on every channel.
  virtual bool all_notes_off() = 0;
};

// The module's one entry: a new synthesizer, closed, that the caller owns.
inline constexpr const char* kSynthEngineEntry = "vellora_make_synth_engine";
using MakeSynthEngine = SynthEngine* (*)();

}  // namespace vellora::qt
