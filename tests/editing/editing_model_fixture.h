#pragma once
// The editing fixture (editing/editing_fixture_on.h) in the edit model alone
// (support/test_edit_model.h), without the application and its windows: the edit ports write
// their names into `model.calls`, and the selection rectangles are kept as the notation window
// keeps them, hidden until a test places one, emptied and hidden when an edit clears one.

#include <memory>
#include <string>

#include "editing/editing_fixture_on.h"
#include "support/test_edit_model.h"
#include "ui/control_array.h"
#include "ui/shape.h"

namespace vellora::test {

struct EditingInModel {
  EditingInModel() {
    EditPorts& ports = model.ports;
    ports.has_selection = [this](int line) { return selections.loaded(line); };
    ports.selection_bounds = [this](int line) { return selections(line).bounds(); };
    ports.clear_selection = [this](int line) {
      selections(line).set_bounds({});
      selections(line).set_visible(false);
    };
    ports.hide_selection = [this](int line) { selections(line).set_visible(false); };
  }

  TestEditModel& fixture_model() { return model; }
  ModelContext fixture_model_context() { return model.context(); }
  EditPorts& fixture_edit_ports() { return model.ports; }
  ui::ControlArray<ui::Shape>& fixture_selections() { return selections; }

  TestEditModel model;
  ui::ControlArray<ui::Shape> selections{nullptr, "Shape1",
                                         [](ui::Window* owner, const std::string& name, int index) {
                                           auto shape = std::make_unique<ui::Shape>(owner, name, index);
                                           shape->set_visible(false);
                                           return shape;
                                         }};
};

using EditingModelTest = EditingTestOn<EditingInModel>;

}  // namespace vellora::test
