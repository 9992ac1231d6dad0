#pragma once
// Records the calls of the ports whose subsystems the program binds to nothing yet (MIDI output,
// the stave views): a test rebinds them to write their names here, in order.

#include <string>
#include <vector>

#include "editing/edit_context.h"

namespace vellora::test {

struct PortLog {
  explicit PortLog(EditPorts& ports) {
    auto record = [this](const char* name) { return [this, name] { log.emplace_back(name); }; };
    ports.Midi_Open = record("Midi_Open");
    ports.Midi_Close = record("Midi_Close");
    ports.Midi_Midi_On = record("Midi_Midi_On");
    ports.Midi_Midi_Off = record("Midi_Midi_Off");
    ports.Midi_Midi_Sound_Note = [this](float&) { log.emplace_back("Midi_Midi_Sound_Note"); };
    // The views go and what they told of the score before goes with them, as in the program.
    ports.Unload_Stave_Views = [this, run = ports.Unload_Stave_Views.binding()] {
      log.emplace_back("Unload_Stave_Views");
      if (run) run();
    };
    ports.Notation_DefineStaves = record("Notation_DefineStaves");
    ports.Set_Pic_Height = record("Set_Pic_Height");
  }
  PortLog(const PortLog&) = delete;
  PortLog& operator=(const PortLog&) = delete;

  std::vector<std::string> log;
};

}  // namespace vellora::test
