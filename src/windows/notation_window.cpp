#include "windows/notation_window.h"

#include "score/page_append.h"

namespace vellora {

NotationWindow::NotationWindow(NotationWindowContext ctx)
    : ui::Window("Form1", ui::WindowRole::MdiChild), ctx_(ctx) {
  set_caption("Notation - Untitled");
  set_geometry({0, 0, 9000, 6000});
  set_back_colour(ui::kWhite);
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

void NotationWindow::request_page_redraw() {
  page_redraws_.push_back(ctx_.reg.Current_Page);
  slur_mark_.reset();
}

void NotationWindow::Make_New_Page() {
  append_score_page(ctx_.score, ctx_.reg);
  request_page_redraw();
}

void NotationWindow::request_bar_redraw() {
  bar_redraws_.push_back({ctx_.reg.Current_Page, ctx_.reg.Draw_Stave, ctx_.reg.Draw_Bar});
}

}  // namespace vellora
