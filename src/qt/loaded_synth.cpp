#include "qt/loaded_synth.h"

#include <dlfcn.h>

#include <utility>

namespace vellora::qt {

LoadedSynth::LoadedSynth(std::string module_file) : module_file_(std::move(module_file)) {}

// The module stays loaded to the end of the process: the synthesizer's libraries keep threads
// and handlers of their own that must not lose their code.
LoadedSynth::~LoadedSynth() { close(); }

bool LoadedSynth::open() {
  if (!load_tried_) {
    load_tried_ = true;
    if (void* module = dlopen(module_file_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      if (auto make = reinterpret_cast<MakeSynthEngine>(dlsym(module, kSynthEngineEntry)))
        engine_.reset(make());
    }
  }
  return engine_ != nullptr && engine_->open();
}

void LoadedSynth::close() {
  if (engine_ != nullptr) engine_->close();
}

bool LoadedSynth::send(uint32_t message) { return engine_ != nullptr && engine_->send(message); }

bool LoadedSynth::all_notes_off() { return engine_ != nullptr && engine_->all_notes_off(); }

}  // namespace vellora::qt
