#pragma once
// The edit model with the braille translation's state (support/test_braille_model.h) and what the
// braille layout adds to it: its working state, the score's document, the braille document it
// writes and its ports, without the application object and its windows. The layout's links and
// ports are left unbound: a step that would reach them fails here.

#include "braille/layout/braille_layout_context.h"
#include "score/score_document.h"
#include "support/test_braille_model.h"
#include "ui/port.h"

namespace vellora::test {

struct TestBrailleLayoutModel : TestBrailleModel {
  // The model, the translation's and the layout's state, as the layout's procedures take them.
  BrailleLayoutContext braille_layout_context() {
    return BrailleLayoutContext{braille_music_context(), braille_layout,      doc, progress,
                                braille_document,        braille_layout_ports};
  }

  BrailleLayout braille_layout{port_set};
  ScoreDocument doc;
  BrailleDocument braille_document;
  BrailleLayoutPorts braille_layout_ports{port_set, "braille_layout_ports"};
};

}  // namespace vellora::test
