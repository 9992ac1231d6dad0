/*
 * Holds how a picture looks and notifies when that changes, while drawings collect in the canvas
 * until refresh() announces them. A new scale or size only marks the units stale, and the next
 * graphics() call measures them again. A redraw runs from begin_redraw() through the drawing
 * statements to refresh().
 */
#include "ui/picture_box.h"

#include <algorithm>
#include <utility>

#include "ui/assign_if_changed.h"

namespace vellora::ui {

PictureBox::PictureBox(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::PictureBox, index) {}

void PictureBox::set_scale(double width, double height) {
  // A page drawn again sets the scale its pictures have already: that tells the front end nothing.
  const bool width_changed = assign_if_changed(scale_width_, width);
  // The height is assigned before width_changed is tested, so a new width cannot leave it
  // unstored.
  if (!assign_if_changed(scale_height_, height) && !width_changed) return;
  units_stale_ = true;
  notify();
}

void PictureBox::set_mouse_pointer(MousePointer pointer) {
  if (assign_if_changed(mouse_pointer_, pointer)) notify();
}

void PictureBox::set_mouse_icon(MouseIcon icon) {
  if (icon.size == mouse_icon_.size && icon.picture.ops() == mouse_icon_.picture.ops()) return;
  mouse_icon_ = std::move(icon);
  notify();
}

void PictureBox::set_align(Align align) {
  if (assign_if_changed(align_, align)) notify();
}

void PictureBox::set_reach_above(int32_t twips) {
  // Clamped before comparing: -5 over a stored 0 notifies nobody.
  if (assign_if_changed(reach_above_, std::max(twips, 0))) notify();
}

void PictureBox::set_reach_below(int32_t twips) {
  if (assign_if_changed(reach_below_, std::max(twips, 0))) notify();
}

void PictureBox::set_shows_neighbours(bool shows) {
  if (assign_if_changed(shows_neighbours_, shows)) notify();
}

void PictureBox::geometry_changed() { units_stale_ = true; }

void PictureBox::measure_in_scale() {
  // One point is 20 twips; a picture with a scale of its own spreads that scale over its size.
  constexpr double kTwipsPerPoint = 20;
  const Geometry& size = geometry();
  // A scale of 1000 over 4000 twips gives 5 units a point; without a scale or a size the unit is
  // the twip.
  const double x =
      scale_width_ > 0 && size.width > 0 ? scale_width_ / size.width * kTwipsPerPoint : kTwipsPerPoint;
  const double y =
      scale_height_ > 0 && size.height > 0 ? scale_height_ / size.height * kTwipsPerPoint : kTwipsPerPoint;
  graphics_.set_units_per_point(x, y);
  units_stale_ = false;
}

void PictureBox::cls() {
  graphics_.Cls();
  notify();
}

void PictureBox::pointer_left() {
  if (!pointer_marks_.ops().empty()) {
    pointer_marks_.clear();
    notify();
  }
  if (on_mouse_leave) on_mouse_leave();
}

void PictureBox::begin_redraw() {
  canvas_.begin_redraw();
  graphics_.CurrentX = 0;
  graphics_.CurrentY = 0;
}

void PictureBox::refresh() {
  // Before notifying, since this drops old drawings the redraw did not reach: with 7 of 10
  // repeated, the last 3 go.
  canvas_.end_redraw();
  notify();
}

}  // namespace vellora::ui
