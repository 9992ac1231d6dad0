/*
 * Makes the controls of each stave on request and turns redraw requests into list entries plus an
 * optional callback. The factory functions hand ownership to their caller, and the cursor line
 * builds on the hidden line. Both request functions record their target from the shared registers
 * first, so a request is kept even when no callback is set.
 */
#include "windows/notation_window.h"

#include <string>

#include "score/page_append.h"

namespace vellora {

NotationWindow::NotationWindow(NotationWindowContext ctx)
    : ui::Window("Form1", ui::WindowRole::MdiChild), ctx_(ctx) {
  set_caption("Notation - Untitled");
  set_geometry({0, 0, 9000, 6000});
  set_back_colour(ui::kWhite);
}

std::unique_ptr<ui::PictureBox> NotationWindow::stave_picture(ui::Window* owner, const std::string& name,
                                                              int index) {
  // The default zoom step: 110 pixels high, ten times as wide.
  constexpr int kHeight = 110 * ui::kTwipsPerPixel;
  auto picture = std::make_unique<ui::PictureBox>(owner, name, index);
  picture->set_back_colour(ui::kWhite);
  // Picture 2 starts at 2 * 110 = 220 pixels, just where picture 1 ends.
  picture->set_geometry({0, index * kHeight, 10 * kHeight, kHeight});
  // The picture is ten times as wide as high while the two scale numbers are nearly equal, so a
  // unit across and a unit down cover different lengths.
  picture->set_scale(1324, 1400);
  // A screen reader names each picture by its place in the column.
  picture->set_tooltip("Stave view " + std::to_string(index + 1));
  return picture;
}

std::unique_ptr<ui::Shape> NotationWindow::hidden_shape(ui::Window* owner, const std::string& name,
                                                        int index) {
  auto shape = std::make_unique<ui::Shape>(owner, name, index);
  shape->set_visible(false);
  return shape;
}

std::unique_ptr<ui::Line> NotationWindow::hidden_line(ui::Window* owner, const std::string& name, int index) {
  auto line = std::make_unique<ui::Line>(owner, name, index);
  line->set_visible(false);
  return line;
}

std::unique_ptr<ui::Line> NotationWindow::cursor_line(ui::Window* owner, const std::string& name, int index) {
  auto line = hidden_line(owner, name, index);
  // The line can only be put into a picture that exists, so the picture of this index must be
  // loaded first; otherwise the line stays hidden without container or ends.
  if (Picture1.loaded(index)) {
    ui::PictureBox& picture = Picture1(index);
    line->set_container(&picture);
    line->set_ends({0, 0, 0, picture.scale_height()});
  }
  return line;
}

void NotationWindow::request_page_redraw() {
  page_redraws_.push_back(ctx_.reg.Current_Page);
  slur_mark_.reset();
  if (draw_page) draw_page();
}

void NotationWindow::Make_New_Page() {
  append_score_page(ctx_.score, ctx_.reg);
  request_page_redraw();
}

void NotationWindow::request_bar_redraw() {
  // The bar comes from Draw_Stave and Draw_Bar, not from the cursor's bar, so callers set those
  // two first.
  bar_redraws_.push_back({ctx_.reg.Current_Page, ctx_.reg.Draw_Stave, ctx_.reg.Draw_Bar});
  if (draw_bar) draw_bar();
}

}  // namespace vellora
