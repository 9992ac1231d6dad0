#include "windows/notation/notation_window.h"

#include <algorithm>
#include <string>

#include "base/failure_scope.h"
#include "score/page_append.h"
#include "scorefile/score_file_limits.h"

namespace vellora {

namespace {

constexpr int kPx = ui::kTwipsPerPixel;
// The thickness of a scroll bar, in pixels.
constexpr int kBarThickness = 17;
// The page buttons are 255 twips square.
constexpr int kPageButtonTwips = 255;

int px(int32_t twips) { return twips / kPx; }

// Small and large change of a bar of this maximum: a hundredth and a tenth, never 0.
void set_bar_range(ui::ScrollBar& bar, int maximum) {
  bar.set_range(bar.min(), maximum);
  bar.set_changes(std::max(maximum / 100, 1), std::max(maximum / 10, 1));
}

// A hidden bar leaves the pictures at their unscrolled place, so no part of a page is left out of
// reach; the bar starts again from its minimum when it shows.
void rest_bar(ui::ScrollBar& bar) {
  bar.set_visible(false);
  bar.set_range(bar.min(), bar.min());
}

}  // namespace

NotationWindow::NotationWindow(NotationWindowContext ctx)
    : ui::Window("Form1", ui::WindowRole::MdiChild), ctx_(ctx) {
  set_caption("Notation - Untitled");
  set_geometry({0, 0, 9000, 6000});
  set_back_colour(ui::kWhite);

  for (ui::ScrollBar* bar : {&HScroll1, &VScroll1}) {
    bar->set_range(0, 10000);
    bar->set_changes(10, 100);
  }
  HScroll1.set_geometry({0, 6000 - kBarThickness * kPx, 9000 - kPageButtonTwips, kBarThickness * kPx});
  VScroll1.set_geometry({9000 - kBarThickness * kPx, 0, kBarThickness * kPx, 6000 - kBarThickness * kPx});
  HScroll1.set_tooltip("Scroll across the page");
  VScroll1.set_tooltip("Scroll down the page");
  HScroll1.on_change = [this] { Form1_Scroll_Horizontal(); };
  VScroll1.on_change = [this] { Form1_Scroll_Vertical(); };

  Command2.set_tooltip("Previous Page");
  Command2.set_picture(ui::ButtonPicture::ArrowUp);
  Command1.set_tooltip("Next Page");
  Command1.set_picture(ui::ButtonPicture::ArrowDown);
  for (ui::CommandButton* button : {&Command2, &Command1})
    button->set_geometry({9000 - kBarThickness * kPx, 0, kPageButtonTwips, kPageButtonTwips});
  Command2.on_click = [this] { Move_Up(); };
  Command1.on_click = [this] { Move_Down(); };
  on_resize = [this] { Form_Resize(); };
}

int NotationWindow::inner_width_px() const { return px(inner_width()); }
int NotationWindow::inner_height_px() const { return px(inner_height()); }

void NotationWindow::Form_Resize() {
  const int w = inner_width_px();
  const int h = inner_height_px();
  // Whether the page is taller than the window, from the pictures the page really has.
  skip_failure([&] {
    VScroll1.set_visible(top_band() + px(Picture1(0).geometry().height) * ctx_.draw.Stave_Pictures > h);
  });
  const int button_w = px(Command1.geometry().width);
  const int button_h = px(Command1.geometry().height);
  if (h <= button_h + kBarThickness || w <= button_w + kBarThickness) return;
  skip_failure([&] {
    HScroll1.set_geometry({0, (h - kBarThickness) * kPx, (w - button_w) * kPx, kBarThickness * kPx});
  });
  skip_failure([&] {
    VScroll1.set_geometry(
        {(w - kBarThickness) * kPx, 0, kBarThickness * kPx, (h - kBarThickness - button_h) * kPx});
  });
  skip_failure([&] {
    const ui::Geometry& bar = VScroll1.geometry();
    Command2.set_geometry({bar.left, bar.height, Command2.geometry().width, Command2.geometry().height});
  });
  skip_failure([&] {
    const ui::Geometry& bar = VScroll1.geometry();
    Command1.set_geometry({bar.left, bar.height + Command2.geometry().height, Command1.geometry().width,
                           Command1.geometry().height});
  });
}

void NotationWindow::Form1_Scroll_Horizontal() {
  const int view_width = px(Picture1(0).geometry().width);
  const int window_width = inner_width_px();
  if (view_width <= window_width) {
    rest_bar(HScroll1);
    for (int i = 0; i < ctx_.draw.Stave_Pictures; ++i) {
      skip_failure([&] {
        ui::Geometry g = Picture1(i).geometry();
        g.left = 0;
        Picture1(i).set_geometry(g);
      });
    }
    return;
  }
  skip_failure([&] { set_bar_range(HScroll1, std::max(view_width - window_width, 1)); });
  const int v = HScroll1.value();
  for (int i = 0; i < ctx_.draw.Stave_Pictures; ++i) {
    skip_failure([&] {
      ui::Geometry g = Picture1(i).geometry();
      g.left = -v * kPx;
      Picture1(i).set_geometry(g);
    });
  }
  HScroll1.set_visible(true);
}

int NotationWindow::top_band() const { return ctx_.settings.Pic_Height / 2; }

void NotationWindow::place_stave_view(int index, int32_t left, int32_t width, int32_t height, int offset) {
  ui::PictureBox& view = Picture1(index);
  view.set_geometry({left, (top_band() + index * ctx_.settings.Pic_Height - offset) * kPx, width, height});
  if (index == 0) view.set_reach_above(top_band() * kPx);
}

void NotationWindow::Form1_Scroll_Vertical() {
  const int total = px(Picture1(0).geometry().height) * ctx_.draw.Stave_Pictures;
  const auto place = [&](int offset) {
    for (int i = 0; i < ctx_.draw.Stave_Pictures; ++i) {
      // A view not made is passed over as the failure to reach it would pass it, without raising it.
      if (!Picture1.loaded(i)) continue;
      skip_failure([&] {
        const ui::Geometry& g = Picture1(i).geometry();
        place_stave_view(i, g.left, g.width, g.height, offset);
      });
    }
  };
  // The range is the pictures' height: scrolled to its end, the last picture ends where the band
  // above the first ends, and the band is shown with the first; but the band takes room too.
  if (top_band() + total <= inner_height_px()) {
    rest_bar(VScroll1);
    place(0);
    return;
  }
  skip_failure([&] { set_bar_range(VScroll1, std::max(total, 1)); });
  place(VScroll1.value());
  VScroll1.set_visible(true);
}

void NotationWindow::Move_Up() {
  if (ctx_.reg.Current_Page > 0) --ctx_.reg.Current_Page;
  request_page_redraw();
  refresh();
}

void NotationWindow::Move_Down() {
  if (ctx_.reg.Current_Page < ctx_.score.Last_Page) ++ctx_.reg.Current_Page;
  request_page_redraw();
  refresh();
}

namespace {

// A stave view's event, given to the window's handler with the view's index. The handler is named
// by the type, so that what each view keeps is the window and the index alone: that fits within
// the event's own storage, and a page of views makes none for its ten events each.
template <auto handler_of>
auto forward_to_stave_view(NotationWindow* window, int index) {
  return [window, index](auto&&... args) {
    auto& handler = window->stave_view.*handler_of;
    if (handler) handler(index, args...);
  };
}

}  // namespace

std::unique_ptr<ui::PictureBox> NotationWindow::stave_picture(ui::Window* owner, const std::string& name,
                                                              int index) {
  // The default zoom step: 110 pixels high, ten times as wide.
  constexpr int kHeight = 110 * ui::kTwipsPerPixel;
  auto picture = std::make_unique<ui::PictureBox>(owner, name, index);
  picture->set_back_colour(ui::kWhite);
  picture->set_geometry({0, index * kHeight, 10 * kHeight, kHeight});
  picture->set_scale(1324, 1400);
  // A screen reader names each picture by its place in the column.
  picture->set_tooltip("Stave view " + std::to_string(index + 1));
  // The selection rectangle and the legs of a hairpin being dragged lie over it.
  picture->set_overlays({"Shape1", "Line2", "Line3"});
  // Its events go to the window's stave view handlers with its index.
  auto* window = static_cast<NotationWindow*>(owner);
  ui::PictureBox& p = *picture;
  p.on_mouse_down = forward_to_stave_view<&StaveViewHandlers::MouseDown>(window, index);
  p.on_mouse_move = forward_to_stave_view<&StaveViewHandlers::MouseMove>(window, index);
  p.on_mouse_up = forward_to_stave_view<&StaveViewHandlers::MouseUp>(window, index);
  p.on_click = forward_to_stave_view<&StaveViewHandlers::Click>(window, index);
  p.on_dbl_click = forward_to_stave_view<&StaveViewHandlers::DblClick>(window, index);
  p.on_got_focus = forward_to_stave_view<&StaveViewHandlers::GotFocus>(window, index);
  p.on_lost_focus = forward_to_stave_view<&StaveViewHandlers::LostFocus>(window, index);
  p.on_key_down = forward_to_stave_view<&StaveViewHandlers::KeyDown>(window, index);
  p.on_key_press = forward_to_stave_view<&StaveViewHandlers::KeyPress>(window, index);
  p.on_key_up = forward_to_stave_view<&StaveViewHandlers::KeyUp>(window, index);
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
  if (Picture1.loaded(index)) {
    ui::PictureBox& picture = Picture1(index);
    line->set_container(&picture);
    line->set_ends({0, 0, 0, picture.scale_height()});
  }
  return line;
}

void NotationWindow::request_page_redraw() {
  if (page_redraws_.size() == kRedrawsKept) page_redraws_.erase(page_redraws_.begin());
  page_redraws_.push_back(ctx_.reg.Current_Page);
  slur_mark_.reset();
  if (draw_page) draw_page();
}

bool NotationWindow::Make_New_Page() {
  ScoreTables& score = ctx_.score;
  if (!score_file_takes_another_page(score)) return false;
  append_score_page(score, ctx_.reg);
  // The opening clef, key and time are copies of page 0's; each gets an id of its own, so that the
  // locator never names two events by one id.
  const int16_t page = score.Last_Page;
  for (int16_t stave = 0; stave < score.Staves_Per_System; ++stave) {
    for (int16_t slot = 1; slot <= 3; ++slot) {
      const int32_t id = Issue_Event_Id(score);
      score.event(page, stave, 1, slot).EventId = id;
      score.Event_Locator(id) = EventLocation{page, stave, 1, slot};
    }
  }
  request_page_redraw();
  VScroll1.set_value(VScroll1.min());
  refresh();
  return true;
}

void NotationWindow::request_bar_redraw() {
  if (bar_redraws_.size() == kRedrawsKept) bar_redraws_.erase(bar_redraws_.begin());
  bar_redraws_.push_back({ctx_.reg.Current_Page, ctx_.reg.Draw_Stave, ctx_.reg.Draw_Bar});
  if (draw_bar) draw_bar();
}

}  // namespace vellora
