// The module of the built-in synthesizer: FluidSynth behind the program's synthesizer interface.

#include "qt/fluid_synth_output.h"
#include "qt/synth_engine.h"

namespace vellora::qt {
namespace {

class FluidSynthEngine : public SynthEngine {
 public:
  bool open() override { return synth_.open(true); }
  void close() override { synth_.close(); }
  bool send(uint32_t message) override { return synth_.send(message); }
  bool all_notes_off() override { return synth_.all_notes_off(); }

 private:
  FluidSynthOutput synth_;
};

}  // namespace
}  // namespace vellora::qt

extern "C" __attribute__((visibility("default"))) vellora::qt::SynthEngine* vellora_make_synth_engine() {
  return new vellora::qt::FluidSynthEngine();
}
