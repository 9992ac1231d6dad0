/*
 * Binds the drawing's picture ports to the model's own array of stave pictures, so that drawing
 * code reaches them by line number. The bound lambdas hold this, so the model must stay at its
 * address; the deleted copy in TestModel sees to that.
 */
#include "support/test_drawing_model.h"

#include "ui/geometry.h"

namespace vellora::test {

TestDrawingModel::TestDrawingModel() {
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

std::unique_ptr<ui::PictureBox> TestDrawingModel::stave_picture(ui::Window* owner, const std::string& name,
                                                                int index) {
  constexpr int kHeight = 110 * ui::kTwipsPerPixel;
  auto picture = std::make_unique<ui::PictureBox>(owner, name, index);
  picture->set_back_colour(ui::kWhite);
  // The index sets the top edge: picture 2 starts 220 pixels down, right below picture 1.
  picture->set_geometry({0, index * kHeight, 10 * kHeight, kHeight});
  picture->set_scale(1324, 1400);
  return picture;
}

}  // namespace vellora::test
