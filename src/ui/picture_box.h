#pragma once
// A picture box: keeps what is drawn into it as a display list in its own scale, and reports
// mouse and key input in that scale.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/graphics.h"
#include "ui/recording_canvas.h"
#include "ui/window.h"

namespace vellora::ui {

// A picture box aligned to a side of a main frame stands along that side, beside the document
// area, and holds controls of its own (VB's Align).
enum class Align { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
// The modifiers held with a key or a click. kOtherModifierKey stands for any other one the desktop
// has (AltGr, Super, Meta, Hyper): a key held with it is no plain key either.
enum ShiftState { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4, kOtherModifierKey = 8 };

// The picture of a custom mouse pointer, `size` twips square, its hot spot in the middle; a size
// of 0 is no picture.
struct MouseIcon {
  RecordingCanvas picture;
  int32_t size = 0;
};

struct MouseEvent {
  int button = 0;
  int shift = 0;
  double x = 0;
  double y = 0;
};

class PictureBox : public Control {
 public:
  PictureBox(Window* owner, std::string name, int index = -1);

  // The picture's own coordinate range, mapped onto its size on screen.
  double scale_width() const { return scale_width_; }
  double scale_height() const { return scale_height_; }
  void set_scale(double width, double height);

  MousePointer mouse_pointer() const { return mouse_pointer_; }
  void set_mouse_pointer(MousePointer pointer);
  // What the pointer looks like while it is MousePointer::Custom.
  const MouseIcon& mouse_icon() const { return mouse_icon_; }
  void set_mouse_icon(MouseIcon icon);
  Align align() const { return align_; }
  void set_align(Align align);
  // A band this many twips high above the picture's top in which it also shows what is drawn
  // above its scale's top edge, as a sheet shows it in its margin; 0 for none. The band is no part
  // of the picture: its geometry and scale leave it out, and it takes no clicks.
  int32_t reach_above() const { return reach_above_; }
  void set_reach_above(int32_t twips);
  // The same band below the picture's bottom, for what is drawn below its scale's bottom edge.
  int32_t reach_below() const { return reach_below_; }
  void set_reach_below(int32_t twips);
  // A picture of a control array standing in a column with its neighbours, each element right
  // under the one before it, also shows, over its own drawing, what the element above draws below
  // that one's bottom edge and what the element below draws above its top edge: a mark of one
  // stave reaching into the next shows whole, as on a sheet.
  bool shows_neighbours() const { return shows_neighbours_; }
  void set_shows_neighbours(bool shows);

  // Draw into the picture; call refresh() when a batch of drawing is complete.
  RecordingCanvas& canvas() { return canvas_; }
  const RecordingCanvas& canvas() const { return canvas_; }
  // The picture's drawing statements (text position, font, colour, pen width) over its canvas,
  // measuring in its own scale at its present size.
  Graphics& graphics() {
    if (units_stale_) measure_in_scale();
    return graphics_;
  }
  void cls();
  // Wipes the picture for a drawing of it anew, keeping its list for as long as that drawing
  // repeats it (RecordingCanvas::begin_redraw): a picture that comes out as it was is not written.
  void begin_redraw();
  // Also ends a redraw.
  void refresh();

  // Controls that lie over the picture: the element with the picture's own index of each control
  // array of the same window named here (shapes and lines placed in the picture's scale) shows
  // over the drawing while it is visible.
  const std::vector<std::string>& overlays() const { return overlays_; }
  void set_overlays(std::vector<std::string> array_names) { overlays_ = std::move(array_names); }
  // Marks that follow the pointer, in the picture's scale: they show over the drawing and the
  // overlays, are replaced at each movement and are no part of the drawing (cls keeps them).
  RecordingCanvas& pointer_marks() { return pointer_marks_; }
  const RecordingCanvas& pointer_marks() const { return pointer_marks_; }
  // The pointer left the picture: the marks that follow it go with it, whatever is drawn, zoomed
  // or scrolled after, and the leave handler runs.
  void pointer_left();

  std::function<void(const MouseEvent&)> on_mouse_down;
  std::function<void(const MouseEvent&)> on_mouse_move;
  std::function<void(const MouseEvent&)> on_mouse_up;
  std::function<void()> on_mouse_leave;
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  std::function<void(int key_code, int shift)> on_key_down;
  std::function<void(int key_code, int shift)> on_key_up;
  std::function<void(int& key_ascii)> on_key_press;
  std::function<void()> on_paint;

 protected:
  void geometry_changed() override;

 private:
  // The units of the drawing statements are measured again at the first graphics() after the
  // scale or the size changed, so that a drawing statement reads nothing of the picture but its
  // graphics and its canvas.
  void measure_in_scale();

  MousePointer mouse_pointer_ = MousePointer::Default;
  MouseIcon mouse_icon_;
  std::vector<std::string> overlays_;
  RecordingCanvas pointer_marks_;
  Align align_ = Align::None;
  int32_t reach_above_ = 0;
  int32_t reach_below_ = 0;
  bool shows_neighbours_ = false;
  // What every drawing statement reaches, side by side: a page of many stave pictures is drawn
  // through a few cache lines of each, however long the score.
  double scale_width_ = 0;
  double scale_height_ = 0;
  bool units_stale_ = true;
  RecordingCanvas canvas_;
  Graphics graphics_{canvas_};
};

}  // namespace vellora::ui
