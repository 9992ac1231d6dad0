#pragma once
// The score model with what the edit operations add to it (the two-click tools' state, the
// progress report and the edit ports), without the application object and its windows: a test of
// an edit builds its context from these. Every edit port is bound to write its name into `calls`,
// so that what an edit asked of the windows, and in which order, can be read back.

#include <string>
#include <vector>

#include "editing/edit_context.h"
#include "support/test_model.h"

namespace vellora::test {

struct TestEditModel : TestModel {
  TestEditModel() {
    for (auto [name, port] :
         {std::pair{"redraw_page", &ports.redraw_page}, std::pair{"redraw_bar", &ports.redraw_bar},
          std::pair{"Translate_Click", &ports.Translate_Click},
          std::pair{"Braille_Remove_Temp_Events", &ports.Braille_Remove_Temp_Events},
          std::pair{"rebuild_started", &ports.rebuild_started},
          std::pair{"Unload_Stave_Views", &ports.Unload_Stave_Views},
          std::pair{"Notation_DefineStaves", &ports.Notation_DefineStaves},
          std::pair{"Set_Pic_Height", &ports.Set_Pic_Height}, std::pair{"Midi_Open", &ports.Midi_Open},
          std::pair{"Midi_Close", &ports.Midi_Close}, std::pair{"Midi_Midi_On", &ports.Midi_Midi_On},
          std::pair{"Midi_Midi_Off", &ports.Midi_Midi_Off}, std::pair{"show_document", &ports.show_document}})
      *port = [this, logged = std::string(name)] { calls.push_back(logged); };
    ports.show_slur_mark = [this](const ArcMark&) { calls.push_back("show_slur_mark"); };
    ports.Midi_Midi_Sound_Note = [this](float&) { calls.push_back("Midi_Midi_Sound_Note"); };
    ports.show_busy_pointer = [](ui::MousePointer) {};
  }

  // The whole model and the edit ports, as an edit takes them.
  EditContext edit_context() { return EditContext{context(), rhythm, progress, ports}; }

  int called(const std::string& name) const {
    int n = 0;
    for (const std::string& call : calls) n += call == name;
    return n;
  }

  ui::PortSet port_set{"test"};
  RhythmToolState rhythm;
  ProgressReport progress{port_set};
  EditPorts ports{port_set, "edit"};
  std::vector<std::string> calls;
};

}  // namespace vellora::test
