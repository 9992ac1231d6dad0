// A sequence of edits, made as the transcriber makes them, on a score made for the input: tools
// chosen on the strips, double-clicks, clicks, drags and keys on the stave views, and Undo, Cut,
// Copy, Paste and Delete from the Edit menu. Whatever the edits did, the score is one the program
// saves and loads back to the same events and the same bytes, and its tables agree.
//
// The input's first three bytes give the score: its staves (1 to 4), bars a page of each stave
// (2 to 6) and pages (1 to 3). Every edit after them takes a byte that names it and the bytes it
// needs, each read as 0 when the input has ended.

#include <algorithm>
#include <iterator>

#include "support/fuzz/fuzz_inputs.h"
#include "support/test_app.h"
#include "windows/notation/stave_views.h"

namespace vellora::fuzz {

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int number(int below) { return byte() % below; }
  // A position across the stave view's scale.
  double across(double extent) { return extent * ((byte() << 8) | byte()) / 65536.0; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void make_score(Application& app, Bytes& in) {
  const int staves = 1 + in.number(4);
  const int bars = 2 + in.number(5);
  const int pages = 1 + in.number(3);
  Unload_Stave_Views(app.stave_views_context());
  test::make_empty_score(app, staves, staves * bars, pages - 1);
  // Every page but the first opens with the clef, key and time of page 0, numbered as a new
  // page numbers them.
  for (int page = 1; page < pages; ++page)
    for (int stave = 0; stave < staves; ++stave)
      for (int slot = 1; slot <= 3; ++slot) {
        const int32_t id = Issue_Event_Id(app.score);
        app.score.event(page, stave, 1, slot).EventId = id;
        app.score.Event_Locator(id) = EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                                    1, static_cast<int16_t>(slot)};
      }
  app.doc.Stave_Names.assign(static_cast<std::size_t>(staves), "");
  app.doc.Stave_Table = make_stave_table();
  Notation_DefineStaves(app.stave_views_context());
  app.reg.Score_Changed = false;
}

ui::PictureBox& view(Application& app, Bytes& in) {
  const int pictures = std::max<int>(1, app.notation_draw.Stave_Pictures);
  return app.notation_window.stave_views(in.number(pictures));
}

// One of the tools of the two strips, by its place among them.
void choose_tool(Application& app, Bytes& in) {
  ui::Toolbar& strip = in.number(2) == 0 ? app.main_frame.edit_action_bar : app.main_frame.palette_bar;
  if (strip.button_count() > 0) strip.click_button(1 + in.number(strip.button_count()));
}

void edit(Application& app, Bytes& in) {
  switch (in.number(7)) {
    case 0:
      return choose_tool(app, in);
    case 1: {  // a double-click: the tool's edit at the mouse
      ui::PictureBox& picture = view(app, in);
      const double x = in.across(picture.scale_width()), y = in.across(picture.scale_height());
      const int button = in.number(2) == 0 ? ui::kLeftButton : ui::kRightButton;
      picture.on_mouse_move(ui::MouseEvent{0, 0, x, y});
      picture.on_mouse_down(ui::MouseEvent{button, 0, x, y});
      picture.on_mouse_up(ui::MouseEvent{button, 0, x, y});
      picture.on_click();
      picture.on_dbl_click();
      return picture.on_mouse_up(ui::MouseEvent{button, 0, x, y});
    }
    case 2: {  // a click: the event under the mouse is selected
      ui::PictureBox& picture = view(app, in);
      const double x = in.across(picture.scale_width()), y = in.across(picture.scale_height());
      picture.on_mouse_move(ui::MouseEvent{0, 0, x, y});
      picture.on_mouse_down(ui::MouseEvent{ui::kLeftButton, 0, x, y});
      picture.on_mouse_up(ui::MouseEvent{ui::kLeftButton, 0, x, y});
      return picture.on_click();
    }
    case 3: {  // a drag: the selection rectangle, or a note moved within its bar
      ui::PictureBox& picture = view(app, in);
      const double x1 = in.across(picture.scale_width()), y1 = in.across(picture.scale_height());
      const double x2 = in.across(picture.scale_width()), y2 = in.across(picture.scale_height());
      picture.on_mouse_move(ui::MouseEvent{0, 0, x1, y1});
      picture.on_mouse_down(ui::MouseEvent{ui::kLeftButton, 0, x1, y1});
      picture.on_mouse_move(ui::MouseEvent{ui::kLeftButton, 0, x2, y2});
      return picture.on_mouse_up(ui::MouseEvent{ui::kLeftButton, 0, x2, y2});
    }
    case 4: {  // the Edit menu
      constexpr const char* kCommands[] = {"Undo", "Cut", "Copy", "Paste", "Del_Sel"};
      if (ui::MenuItem* item = app.main_frame.find_menu(kCommands[in.number(5)])) item->click();
      return;
    }
    case 5: {  // a key on the view that has the focus: Ctrl+Enter makes a page, G a grace note
      constexpr int kKeys[] = {13, 33, 34, 35, 36, 37, 38, 39, 40, 48, 49, 50, 71};
      const int code = kKeys[in.number(static_cast<int>(std::size(kKeys)))];
      const int shift = in.number(3);
      ui::PictureBox& picture = app.notation_window.stave_views(
          std::clamp<int>(app.reg.Current_Line, 0, std::max<int>(0, app.notation_draw.Stave_Pictures - 1)));
      picture.on_key_down(code, shift);
      return picture.on_key_up(code, shift);
    }
    default: {  // the page shown
      const int page = in.number(app.score.Last_Page + 1);
      app.reg.Current_Page = static_cast<int16_t>(page);
      return app.edit_ports.redraw_page();
    }
  }
}

void run_edit_sequence(FuzzSession& session, const uint8_t* data, std::size_t size) {
  const FuzzSession::Input running = session.begin_input(data, size, StaveViewsFirst::Removed);
  Application& app = session.app();
  Bytes in(data, size);
  make_score(app, in);
  while (!in.done()) edit(app, in);
  session.check_taken_score(FuzzSession::Taken::Edited);
}

}  // namespace

const FuzzInput kEditSequenceInput{"edit_sequence", Start::Program, run_edit_sequence};

}  // namespace vellora::fuzz
