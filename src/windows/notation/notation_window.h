#pragma once
// The notation window, a document window of the main frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/edit_context.h"
#include "notation/notation_context.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "ui/buttons.h"
#include "ui/control_array.h"
#include "ui/line.h"
#include "ui/picture_box.h"
#include "ui/scroll_bar.h"
#include "ui/shape.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace vellora {

// What the notation window works on: the score and the current position, the zoom step's picture
// height (Pic_Height, in pixels) and the number of stave pictures.
struct NotationWindowContext {
  ScoreTables& score;
  Registers& reg;
  const Settings& settings;
  const NotationRegisters& draw;
};

class NotationWindow : public ui::Window {
 public:
  explicit NotationWindow(NotationWindowContext ctx);

  // The handlers of the stave pictures' mouse, key and focus events, each told the index of the
  // picture that raised it (windows/stave_view_*.cpp, bound by the application).
  struct StaveViewHandlers : ui::PortGroup {
    using PortGroup::PortGroup;
    ui::Port<void(int, const ui::MouseEvent&)> MouseDown{this, "MouseDown"};
    ui::Port<void(int, const ui::MouseEvent&)> MouseMove{this, "MouseMove"};
    ui::Port<void(int, const ui::MouseEvent&)> MouseUp{this, "MouseUp"};
    ui::Port<void(int)> MouseLeave{this, "MouseLeave"};
    ui::Port<void(int)> Click{this, "Click"};
    ui::Port<void(int)> DblClick{this, "DblClick"};
    ui::Port<void(int)> GotFocus{this, "GotFocus"};
    ui::Port<void(int)> LostFocus{this, "LostFocus"};
    ui::Port<void(int, int key_code, int shift)> KeyDown{this, "KeyDown"};
    ui::Port<void(int, int& key_ascii)> KeyPress{this, "KeyPress"};
    ui::Port<void(int, int key_code, int shift)> KeyUp{this, "KeyUp"};
  };
  StaveViewHandlers stave_view{*this, "stave_view"};

  // The stave pictures, one per stave of each system line of the page; element 0 exists from the
  // start, the others are made when the score's shape is known. Each is white, in the scale of a
  // stave picture (1324 wide, 1400 high), and stands below the one before it at the default zoom
  // until the zoom step sizes them.
  ui::ControlArray<ui::PictureBox> stave_views{this, "Picture1", stave_picture};

  // The playback cursor lines: element i lies over stave picture i. Hidden until playback shows
  // one.
  ui::ControlArray<ui::Line> playback_cursors{this, "Line1",
                                              [this](ui::Window* owner, const std::string& name, int index) {
                                                return cursor_line(owner, name, index);
                                              }};

  // The selection rectangles: element i lies over stave picture i, in that picture's scale
  // (1324 wide, 1400 high). Hidden until a Select drag places one.
  ui::ControlArray<ui::Shape> selection_boxes{this, "Shape1", hidden_shape};

  // The wedge of a hairpin being dragged: two lines over stave picture i, in its scale. Hidden
  // until a hairpin drag shows them.
  ui::ControlArray<ui::Line> wedge_upper_legs{this, "Line2", hidden_line};
  ui::ControlArray<ui::Line> wedge_lower_legs{this, "Line3", hidden_line};

  // The scroll bars along the bottom and the right edge, in pixels. Setting a value from anywhere
  // runs horizontal_scroll_bar_change or vertical_scroll_bar_change, which recompute the bar's range and
  // move the stave pictures.
  ui::ScrollBar horizontal_scroll_bar{this, "HScroll1", ui::ScrollBar::Orientation::Horizontal};
  ui::ScrollBar vertical_scroll_bar{this, "VScroll1", ui::ScrollBar::Orientation::Vertical};
  // The page buttons below the vertical bar: previous_page_button shows the page before, next_page_button the
  // next.
  ui::CommandButton previous_page_button{this, "Command2"};
  ui::CommandButton next_page_button{this, "Command1"};

  // Playback's cursor on stave picture `line`: it stands across the picture at `x` and shows, or
  // it hides. A picture not made has none, and nothing happens.
  void show_playback_cursor(int line, double x);
  void hide_playback_cursor(int line);
  // The horizontal scroll bar shows the first or the second half of the system line.
  void show_line_half(bool second_half);
  // The window follows a free pointer into the other half of the system line once the pointer has
  // stayed there for pointer_follow_timer's interval, not at the movement itself: a press that
  // comes with the movement, as a click aimed at what the window showed, finds the window as it
  // was when aimed, and so does the second press of a double-click. The follow waits from the
  // first movement into that half, and a press, the pointer leaving the views, a movement back or
  // a scroll by any other means drops it.
  void follow_line_half(bool second_half);
  void drop_line_half_follow();
  ui::Timer pointer_follow_timer{this, "PointerFollowTimer"};
  // The selection rectangle over stave picture `line` is emptied and hidden.
  void clear_selection(int line);
  // The wedge of a hairpin drag over stave picture `line` hides; its upper leg's ends are given.
  ui::LineEnds take_hairpin_wedge(int line);
  // Both legs of that wedge fold to nothing, ready for the next drag.
  void clear_hairpin_wedge(int line);

  // Puts stave view `index` at the twip left edge and size given, its top where the page scrolled
  // down `offset` pixels puts it: the first one a band below the window's top, in which it shows
  // what stands above its stave (a text over the first stave, the page number), as the margin of
  // a printed sheet does; the last one shows in a band as high below it what reaches below its
  // stave (the words under it).
  void place_stave_view(int index, int32_t left, int32_t width, int32_t height, int offset);
  // That band's height, in pixels: half a stave view.
  int top_band() const;

  // Lays out the scroll bars and page buttons for the window's inner size (the resize handler).
  void Form_Resize();
  // The mouse wheel scrolls the page in the window, down and across, a wheel step a notch, as far
  // as the scroll bars reach (the wheel handler).
  void scroll_by_wheel(double notches_down, double notches_right);
  // How far one notch of the wheel scrolls, in pixels: half a stave view, and at least one.
  int wheel_step() const;
  void horizontal_scroll_bar_change();
  void vertical_scroll_bar_change();
  // The page before (none before page 0) and the next page (none after Last_Page; no page is
  // made), drawn and painted again either way.
  void Move_Up();
  void Move_Down();

  // The small arc the tie and slur tool leaves at a pending first end, on stave picture
  // `picture`: centre, radius, start and end angle in radians, aspect ratio. It is no event, and
  // the next redraw of the page removes it.
  using ArcMark = vellora::ArcMark;
  void show_slur_mark(const ArcMark& mark) { slur_mark_ = mark; }
  const std::optional<ArcMark>& slur_mark() const { return slur_mark_; }

  // Redrawing asked of the stave views: the whole of a page, or one bar of it. Each request is
  // drawn by draw_page or draw_bar (the notation drawing, given by the application) and kept here,
  // the latest kRedrawsKept of each sort in the order they were made, older ones dropping off.
  struct BarRedraw {
    int16_t page = 0;
    int16_t stave = 0;
    int16_t bar = 0;
    bool operator==(const BarRedraw&) const = default;
  };
  static constexpr size_t kRedrawsKept = 32;
  // Notation_DrawStave: page Current_Page.
  void request_page_redraw();
  // Notation_Place_Notes_Bar: bar Draw_Bar of stave Draw_Stave on Current_Page.
  void request_bar_redraw();
  const std::vector<int16_t>& page_redraws() const { return page_redraws_; }

  // Appends page Last_Page + 1 to the score (append_score_page), gives the clef, key and time of
  // its first bar ids of their own, makes it the current page and shows it from the top. A page
  // that would make the score too large to save and load again is not made: false, nothing changed.
  bool Make_New_Page();
  const std::vector<BarRedraw>& bar_redraws() const { return bar_redraws_; }

  ui::Port<void()> draw_page{this, "draw_page"};
  ui::Port<void()> draw_bar{this, "draw_bar"};

  // Moves the braille caret to the braille line of the current measure (the braille window's).
  ui::Port<void()> LinkBtoN{this, "LinkBtoN"};

 private:
  static std::unique_ptr<ui::PictureBox> stave_picture(ui::Window* owner, const std::string& name, int index);
  static std::unique_ptr<ui::Shape> hidden_shape(ui::Window* owner, const std::string& name, int index);
  static std::unique_ptr<ui::Line> hidden_line(ui::Window* owner, const std::string& name, int index);
  // A hidden line from top to bottom of stave picture `index`, placed on that picture.
  std::unique_ptr<ui::Line> cursor_line(ui::Window* owner, const std::string& name, int index);

  // The window's inner size in pixels.
  int inner_width_px() const;
  int inner_height_px() const;

  NotationWindowContext ctx_;
  std::vector<int16_t> page_redraws_;
  std::vector<BarRedraw> bar_redraws_;
  std::optional<ArcMark> slur_mark_;
  // The half of the system line the window is to follow the pointer into, while it waits.
  std::optional<bool> half_to_follow_;
};

}  // namespace vellora
