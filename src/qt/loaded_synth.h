#pragma once
// The built-in synthesizer, its module loaded when it is first opened. A module that cannot be
// loaded is a synthesizer that does not open.

#include <cstdint>
#include <memory>
#include <string>

#include "qt/synth_engine.h"

namespace vellora::qt {

class LoadedSynth {
 public:
  // `module_file`: the module's path.
  explicit LoadedSynth(std::string module_file);
  ~LoadedSynth();
  LoadedSynth(const LoadedSynth&) = delete;
  LoadedSynth& operator=(const LoadedSynth&) = delete;

  // Loads the module the first time, then opens the synthesizer playing to the desktop's sound.
  bool open();
  void close();
  bool send(uint32_t message);
  bool all_notes_off();
  // Whether the module has been loaded (it is loaded once and stays).
  bool loaded() const { return engine_ != nullptr; }

 private:
  std::string module_file_;
  bool load_tried_ = false;
  std::unique_ptr<SynthEngine> engine_;
};

}  // namespace vellora::qt
