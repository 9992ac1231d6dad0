#pragma once
// The notation window of a whole application driven as the platform drives it: mouse, key and
// focus events delivered to its stave pictures, tools chosen on the main frame's strips.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "support/test_app.h"
#include "windows/notation/stave_views.h"

namespace vellora::test {

// An event of a bar as (kind, beat, ticks, value).
struct Placed {
  int16_t kind;
  int16_t beat;
  int32_t ticks;
  int32_t value;
  bool operator==(const Placed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "{kind " << p.kind << ", beat " << p.beat << ", ticks " << p.ticks << ", value " << p.value
             << "}";
}

class StaveViewTest : public ::testing::Test {
 protected:
  explicit StaveViewTest(int staves = 1, int bars = 20) {
    make_empty_score(app, staves, bars);
    read_note_name_file(app.pitch, vellora::source_data_folder() / kNoteNameFile);
    Notation_DefineStaves(app.stave_views_context());
  }

  ui::PictureBox& view(int line) { return app.notation_window.stave_views(line); }

  void press(double x, double y, int button = ui::kLeftButton, int line = 0) {
    view(line).on_mouse_down(ui::MouseEvent{button, 0, x, y});
  }
  void move(double x, double y, int buttons = 0, int line = 0) {
    view(line).on_mouse_move(ui::MouseEvent{buttons, 0, x, y});
  }
  void release(double x, double y, int button = ui::kLeftButton, int line = 0) {
    view(line).on_mouse_up(ui::MouseEvent{button, 0, x, y});
  }
  // A click where the pointer rests: press, release, click.
  void click(double x, double y, int button = ui::kLeftButton, int line = 0) {
    move(x, y, 0, line);
    press(x, y, button, line);
    release(x, y, button, line);
    view(line).on_click();
  }
  // As the platform reports a double-click: press, release, click, double-click, release.
  void double_click(double x, double y, int button = ui::kLeftButton, int line = 0) {
    click(x, y, button, line);
    view(line).on_dbl_click();
    release(x, y, button, line);
  }
  // A drag with the left button from one point to another, moving on the way.
  void drag(double x1, double y1, double x2, double y2, int line = 0) {
    move(x1, y1, 0, line);
    press(x1, y1, ui::kLeftButton, line);
    move((x1 + x2) / 2, (y1 + y2) / 2, ui::kLeftButton, line);
    move(x2, y2, ui::kLeftButton, line);
    release(x2, y2, ui::kLeftButton, line);
  }
  void key_down(int code, int shift = 0) { view(app.reg.Current_Line).on_key_down(code, shift); }
  void key_up(int code, int shift = 0) { view(app.reg.Current_Line).on_key_up(code, shift); }
  void type(char c) {
    int ascii = static_cast<unsigned char>(c);
    view(app.reg.Current_Line).on_key_press(ascii);
  }

  // Presses the edit action (Insert, Add, Delete, Select) or the palette button with this key.
  void tool(std::string_view key) {
    for (ui::Toolbar* strip : {&app.main_frame.edit_action_bar, &app.main_frame.palette_bar})
      for (int n = 1; n <= strip->button_count(); ++n)
        if (strip->button(n).key == key) return strip->click_button(n);
    FAIL() << "no tool " << key;
  }

  // The events of a bar after its opening signs.
  std::vector<Placed> events(int bar, int stave = 0, int page = 0) {
    std::vector<Placed> out;
    for (int slot = 1; slot <= app.score.count(page, stave, bar); ++slot) {
      const ScoreEvent& e = app.score.event(page, stave, bar, slot);
      const int16_t kind = e.kind_code();
      if (kind == EventKind::Clef || kind == EventKind::KeySig || kind == EventKind::TimeSig) continue;
      out.push_back({kind, e.Beat, e.Ticks, e.Value});
    }
    return out;
  }

  TestApp t;
  Application& app = t.app;
  Registers& reg = app.reg;
};

}  // namespace vellora::test
