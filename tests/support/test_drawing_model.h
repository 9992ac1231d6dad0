#pragma once
// The score model with its edit ports (support/test_edit_model.h) and what the notation drawing
// adds to it: the registers of the bar being drawn, the score's document and a column of stave
// pictures the drawing's picture ports reach, without the application object and its windows. A
// test of the drawing builds its context from these and reads what each picture kept.

#include <memory>
#include <string>

#include "notation/notation_context.h"
#include "notation/stave_picture_count.h"
#include "score/score_document.h"
#include "support/test_edit_model.h"
#include "ui/control_array.h"
#include "ui/picture_box.h"

namespace vellora::test {

struct TestDrawingModel : TestEditModel {
  // The picture ports reach stave_pictures as the program binds them to the notation window's.
  TestDrawingModel();

  // The whole model, as the model's procedures take it.
  ModelContext model_context() { return context(); }
  // The edit context with the stave pictures, as the drawing takes it.
  NotationContext notation_context() { return NotationContext{edit_context(), pictures, notation_draw, doc}; }

  // Made as the notation window makes its stave pictures at its default zoom: white, 110 pixels
  // high and ten times as wide, one below another, in the stave scale 1324 by 1400.
  static std::unique_ptr<ui::PictureBox> stave_picture(ui::Window* owner, const std::string& name, int index);

  // As the notation window removes its stave pictures and makes them for a new score shape: the
  // count for the score's shape, and pictures 1 and up made afresh in the music face; picture 0 always stays.
  void make_stave_pictures() {
    for (int i = stave_pictures.upper_bound(); i > 0; --i)
      if (stave_pictures.loaded(i)) stave_pictures.unload(i);
    count_stave_pictures(notation_draw, score);
    for (int i = 1; i < notation_draw.Stave_Pictures; ++i)
      stave_pictures.load(i).graphics().Font.name = "Vellora";
  }

  NotationRegisters notation_draw;
  ScoreDocument doc;
  // The stave pictures.
  ui::ControlArray<ui::PictureBox> stave_pictures{nullptr, "Picture1", stave_picture};
  StavePicturePorts pictures{port_set, "stave_picture_ports"};
};

}  // namespace vellora::test
