#pragma once
// The edit model (support/test_edit_model.h) with what a NIFF import adds to it: its reading state,
// the score's document and the import's ports, without the application object and its windows.
// The ports are left unbound: a procedure that would ask the windows for something fails here.

#include "niff/niff_context.h"
#include "niff/niff_read_state.h"
#include "score/score_document.h"
#include "support/test_edit_model.h"

namespace vellora::test {

struct TestNiffModel : TestEditModel {
  // The model, the reading state and the ports, as the import's procedures take them.
  NiffContext niff_context() { return NiffContext{edit_context(), niff, doc, niff_ports}; }

  NiffReadState niff;
  ScoreDocument doc;
  NiffPorts niff_ports{port_set, "niff_ports"};
};

}  // namespace vellora::test
