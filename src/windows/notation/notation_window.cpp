#include "windows/notation/notation_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/failure_scope.h"
#include "base/rounding.h"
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

  for (ui::ScrollBar* bar : {&horizontal_scroll_bar, &vertical_scroll_bar}) {
    bar->set_range(0, 10000);
    bar->set_changes(10, 100);
  }
  horizontal_scroll_bar.set_geometry(
      {0, 6000 - kBarThickness * kPx, 9000 - kPageButtonTwips, kBarThickness * kPx});
  vertical_scroll_bar.set_geometry(
      {9000 - kBarThickness * kPx, 0, kBarThickness * kPx, 6000 - kBarThickness * kPx});
  horizontal_scroll_bar.set_tooltip("Scroll across the page");
  vertical_scroll_bar.set_tooltip("Scroll down the page");
  // A scroll across by any means (the bar, a key, a link from the braille, the follow itself) ends
  // a wait to follow the pointer.
  horizontal_scroll_bar.on_change = [this] {
    drop_line_half_follow();
    horizontal_scroll_bar_change();
  };
  constexpr int kPointerRestMs = 250;
  pointer_follow_timer.set_interval_ms(kPointerRestMs);
  pointer_follow_timer.on_timer = [this] {
    const std::optional<bool> half = half_to_follow_;
    drop_line_half_follow();
    if (half && ctx_.settings.Track_Mouse) show_line_half(*half);
  };
  vertical_scroll_bar.on_change = [this] { vertical_scroll_bar_change(); };

  previous_page_button.set_tooltip("Previous Page");
  previous_page_button.set_picture(ui::ButtonPicture::ArrowUp);
  next_page_button.set_tooltip("Next Page");
  next_page_button.set_picture(ui::ButtonPicture::ArrowDown);
  for (ui::CommandButton* button : {&previous_page_button, &next_page_button})
    button->set_geometry({9000 - kBarThickness * kPx, 0, kPageButtonTwips, kPageButtonTwips});
  previous_page_button.on_click = [this] { Move_Up(); };
  next_page_button.on_click = [this] { Move_Down(); };
  on_resize = [this] { Form_Resize(); };
  on_mouse_wheel = [this](double notches_down, double notches_right) {
    scroll_by_wheel(notches_down, notches_right);
  };
}

int NotationWindow::inner_width_px() const { return px(inner_width()); }
int NotationWindow::inner_height_px() const { return px(inner_height()); }

void NotationWindow::Form_Resize() {
  const int w = inner_width_px();
  const int h = inner_height_px();
  // Whether the page is taller than the window, from the pictures the page really has.
  skip_failure([&] {
    vertical_scroll_bar.set_visible(
        2 * top_band() + px(stave_views(0).geometry().height) * ctx_.draw.Stave_Pictures > h);
  });
  const int button_w = px(next_page_button.geometry().width);
  const int button_h = px(next_page_button.geometry().height);
  if (h <= button_h + kBarThickness || w <= button_w + kBarThickness) return;
  skip_failure([&] {
    horizontal_scroll_bar.set_geometry(
        {0, (h - kBarThickness) * kPx, (w - button_w) * kPx, kBarThickness * kPx});
  });
  skip_failure([&] {
    vertical_scroll_bar.set_geometry(
        {(w - kBarThickness) * kPx, 0, kBarThickness * kPx, (h - kBarThickness - button_h) * kPx});
  });
  skip_failure([&] {
    const ui::Geometry& bar = vertical_scroll_bar.geometry();
    previous_page_button.set_geometry({bar.left, bar.height, previous_page_button.geometry().width,
                                       previous_page_button.geometry().height});
  });
  skip_failure([&] {
    const ui::Geometry& bar = vertical_scroll_bar.geometry();
    next_page_button.set_geometry({bar.left, bar.height + previous_page_button.geometry().height,
                                   next_page_button.geometry().width, next_page_button.geometry().height});
  });
  // Whether the pictures are wider than the window now.
  skip_failure([&] { horizontal_scroll_bar_change(); });
}

void NotationWindow::scroll_by_wheel(double notches_down, double notches_right) {
  const double notch = wheel_step();
  for (const auto& turn :
       {std::pair{&vertical_scroll_bar, notches_down}, std::pair{&horizontal_scroll_bar, notches_right}}) {
    auto* const bar = turn.first;
    const double notches = turn.second;
    // A hidden bar has nothing to scroll to.
    if (notches == 0 || !bar->visible()) continue;
    const double to = std::clamp(bar->value() + notches * notch, double(bar->min()), double(bar->max()));
    const int value = static_cast<int>(round_half_even(to));
    if (value != bar->value()) skip_failure([&] { bar->set_value(value); });
  }
}

void NotationWindow::horizontal_scroll_bar_change() {
  const int view_width = px(stave_views(0).geometry().width);
  const int window_width = inner_width_px();
  if (view_width <= window_width) {
    rest_bar(horizontal_scroll_bar);
    // A view not made is passed over as the failure to reach it would pass it, without raising it.
    for (int i = 0; i < ctx_.draw.Stave_Pictures; ++i) {
      if (!stave_views.loaded(i)) continue;
      skip_failure([&] {
        ui::Geometry g = stave_views(i).geometry();
        g.left = 0;
        stave_views(i).set_geometry(g);
      });
    }
    return;
  }
  skip_failure([&] { set_bar_range(horizontal_scroll_bar, std::max(view_width - window_width, 1)); });
  const int v = horizontal_scroll_bar.value();
  for (int i = 0; i < ctx_.draw.Stave_Pictures; ++i) {
    if (!stave_views.loaded(i)) continue;
    skip_failure([&] {
      ui::Geometry g = stave_views(i).geometry();
      g.left = -v * kPx;
      stave_views(i).set_geometry(g);
    });
  }
  horizontal_scroll_bar.set_visible(true);
}

int NotationWindow::top_band() const { return ctx_.settings.Pic_Height / 2; }

int NotationWindow::wheel_step() const { return std::max(ctx_.settings.Pic_Height / 2, 1); }

void NotationWindow::place_stave_view(int index, int32_t left, int32_t width, int32_t height, int offset) {
  ui::PictureBox& view = stave_views(index);
  view.set_geometry({left, (top_band() + index * ctx_.settings.Pic_Height - offset) * kPx, width, height});
  if (index == 0) view.set_reach_above(top_band() * kPx);
  view.set_reach_below(index == ctx_.draw.Stave_Pictures - 1 ? top_band() * kPx : 0);
}

void NotationWindow::vertical_scroll_bar_change() {
  const int total = px(stave_views(0).geometry().height) * ctx_.draw.Stave_Pictures;
  const auto place = [&](int offset) {
    for (int i = 0; i < ctx_.draw.Stave_Pictures; ++i) {
      // A view not made is passed over as the failure to reach it would pass it, without raising it.
      if (!stave_views.loaded(i)) continue;
      skip_failure([&] {
        const ui::Geometry& g = stave_views(i).geometry();
        place_stave_view(i, g.left, g.width, g.height, offset);
      });
    }
  };
  // The range is the pictures' height: scrolled to its end, the last picture ends where the band
  // above the first ends, and its own band shows below it; the bands take room too.
  if (2 * top_band() + total <= inner_height_px()) {
    rest_bar(vertical_scroll_bar);
    place(0);
    return;
  }
  skip_failure([&] { set_bar_range(vertical_scroll_bar, std::max(total, 1)); });
  place(vertical_scroll_bar.value());
  vertical_scroll_bar.set_visible(true);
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
  // A screen reader names each picture by its place in the column; nothing pops up over the music.
  picture->set_accessible_name("Stave view " + std::to_string(index + 1));
  // The selection rectangle and the legs of a hairpin being dragged lie over it.
  picture->set_overlays({"Shape1", "Line2", "Line3"});
  // The pictures of a page stand one under the other: what one draws beyond its edge shows in the
  // next.
  picture->set_shows_neighbours(true);
  // Its events go to the window's stave view handlers with its index.
  auto* window = static_cast<NotationWindow*>(owner);
  ui::PictureBox& p = *picture;
  p.on_mouse_down = forward_to_stave_view<&StaveViewHandlers::MouseDown>(window, index);
  p.on_mouse_move = forward_to_stave_view<&StaveViewHandlers::MouseMove>(window, index);
  p.on_mouse_up = forward_to_stave_view<&StaveViewHandlers::MouseUp>(window, index);
  p.on_mouse_leave = forward_to_stave_view<&StaveViewHandlers::MouseLeave>(window, index);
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
  if (stave_views.loaded(index)) {
    ui::PictureBox& picture = stave_views(index);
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
  vertical_scroll_bar.set_value(vertical_scroll_bar.min());
  refresh();
  return true;
}

void NotationWindow::request_bar_redraw() {
  if (bar_redraws_.size() == kRedrawsKept) bar_redraws_.erase(bar_redraws_.begin());
  bar_redraws_.push_back({ctx_.reg.Current_Page, ctx_.reg.Draw_Stave, ctx_.reg.Draw_Bar});
  if (draw_bar) draw_bar();
}

}  // namespace vellora
