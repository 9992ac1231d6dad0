#pragma once
// The score model with its edit ports (support/test_edit_model.h) and what the notation drawing
// adds to it: the registers of the bar being drawn, the score's document and a column of stave
// pictures the drawing's picture ports reach, without the application object and its windows. A
// test of the drawing builds its context from these and reads what each picture kept.

#include <memory>
#include <string>

#include "notation/notation_context.h"
#include "score/score_document.h"
#include "support/test_edit_model.h"
#include "ui/control_array.h"
#include "ui/geometry.h"
#include "ui/picture_box.h"

namespace vellora::test {

struct TestDrawingModel : TestEditModel {
  TestDrawingModel() {
    pictures.loaded = [this](int line) { return stave_pictures.loaded(line); };
    pictures.count = [this] { return stave_pictures.count(); };
    pictures.graphics = [this](int line) -> ui::Graphics& { return stave_pictures(line).graphics(); };
    pictures.clear = [this](int line, double width, double height) {
      ui::PictureBox& picture = stave_pictures(line);
      picture.begin_redraw();
      picture.set_scale(width, height);
    };
    pictures.refresh = [this] {
      stave_pictures.for_each([](int, ui::PictureBox& picture) { picture.refresh(); });
    };
  }

  // The whole model, as the model's procedures take it.
  ModelContext model_context() { return context(); }
  // The edit context with the stave pictures, as the drawing takes it.
  NotationContext notation_context() { return NotationContext{edit_context(), pictures, notation_draw, doc}; }

  NotationRegisters notation_draw;
  ScoreDocument doc;
  // The stave pictures, made as the notation window makes them at its default zoom: white, 110
  // pixels high and ten times as wide, one below another, in the stave scale 1324 by 1400.
  ui::ControlArray<ui::PictureBox> stave_pictures{
      nullptr, "Picture1", [](ui::Window* owner, const std::string& name, int index) {
        constexpr int kHeight = 110 * ui::kTwipsPerPixel;
        auto picture = std::make_unique<ui::PictureBox>(owner, name, index);
        picture->set_back_colour(ui::kWhite);
        picture->set_geometry({0, index * kHeight, 10 * kHeight, kHeight});
        picture->set_scale(1324, 1400);
        return picture;
      }};
  StavePicturePorts pictures{port_set, "stave_picture_ports"};
};

}  // namespace vellora::test
