/*
 * Forwards to an engine that a module makes on the first open; without one, close does nothing and
 * the other calls return false.
 */
#include "qt/loaded_synth.h"

#include <utility>

#include "qt/module_entry.h"

namespace vellora::qt {

LoadedSynth::LoadedSynth(std::string module_file) : module_file_(std::move(module_file)) {}

LoadedSynth::~LoadedSynth() { close(); }

bool LoadedSynth::open() {
  if (!load_tried_) {
    // Set before the attempt, so a failed load is not tried again.
    load_tried_ = true;
    if (auto make = reinterpret_cast<MakeSynthEngine>(module_entry(module_file_, kSynthEngineEntry)))
      engine_.reset(make());
  }
  return engine_ != nullptr && engine_->open();
}

void LoadedSynth::close() {
  if (engine_ != nullptr) engine_->close();
}

bool LoadedSynth::send(uint32_t message) { return engine_ != nullptr && engine_->send(message); }

bool LoadedSynth::all_notes_off() { return engine_ != nullptr && engine_->all_notes_off(); }

}  // namespace vellora::qt
