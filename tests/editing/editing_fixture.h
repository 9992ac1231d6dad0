#pragma once
// The editing fixture (editing/editing_fixture_on.h) in the application: the edits ask the
// notation window to redraw, rebuilds show the progress window, and the selection rectangles are
// the notation window's. For a test that reads what the windows were asked or showed.

#include "app/application.h"
#include "editing/editing_fixture_on.h"
#include "support/test_app.h"

namespace vellora::test {

struct EditingInApplication {
  EditingInApplication() {
    // Every rebuild shows the progress window once.
    app.MidiInfo.subscribe([this](const ui::Control& window) {
      if (window.visible() && !progress_shown) ++rebuilds;
      progress_shown = window.visible();
    });
  }

  Application& fixture_model() { return app; }
  ModelContext fixture_model_context() { return app.model_context(); }
  EditPorts& fixture_edit_ports() { return app.edit_ports; }
  ui::ControlArray<ui::Shape>& fixture_selections() { return app.notation_window.selection_boxes; }

  TestApp t;
  Application& app = t.app;
  int rebuilds = 0;
  bool progress_shown = false;
};

using EditingTest = EditingTestOn<EditingInApplication>;

}  // namespace vellora::test
