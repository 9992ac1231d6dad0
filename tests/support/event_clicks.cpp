/*
 * Calls the mouse handlers of a stave view directly, in the order move, press, release, click, so
 * that tests need no real pointer. A click on an event is aimed with the notation's own layout
 * functions, from the event's beat, ticks and staff height. The walk over the tuplet members
 * builds on it and reads the program's state after each click.
 */
#include "support/event_clicks.h"

#include "score/bar_geometry.h"

namespace vellora::test {

void click_with_each_button(Application& app, int line, double x, double y) {
  ui::PictureBox& view = app.notation_window.stave_views(line);
  for (const int button : {ui::kLeftButton, ui::kRightButton}) {
    view.on_mouse_move(ui::MouseEvent{0, 0, x, y});
    view.on_mouse_down(ui::MouseEvent{button, 0, x, y});
    view.on_mouse_up(ui::MouseEvent{button, 0, x, y});
    view.on_click();
  }
}

void click_on_event(Application& app, int stave, int bar, int slot, int button) {
  const ScoreTables& score = app.score;
  const ScoreEvent& event = score.event(0, stave, bar, slot);
  // Two bars to a stave picture, one picture per stave of a system.
  const int line = (bar - 1) / 2 * score.Staves_Per_System + stave;
  LayoutRegisters& layout = app.layout;
  // event_x works from the layout registers, so they are first filled for this stave, bar and time
  // signature; left from another bar, they could put the click elsewhere.
  Notation_Get_BarOs(app.model_context(), static_cast<int16_t>(stave), static_cast<int16_t>(bar));
  load_bar_time_signature(layout, score, 0, bar);
  Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
  const double x = event_x(layout, event.Beat, event.Ticks);
  const double y = event.StaffY;
  ui::PictureBox& view = app.notation_window.stave_views(line);
  view.on_mouse_move(ui::MouseEvent{0, 0, x, y});
  view.on_mouse_down(ui::MouseEvent{button, 0, x, y});
  view.on_mouse_up(ui::MouseEvent{button, 0, x, y});
  view.on_click();
  view.on_mouse_move(ui::MouseEvent{0, 0, x + 1, y});
}

std::vector<std::pair<int, float>> click_each_tuplet_member(Application& app, int stave, int bar) {
  std::vector<std::pair<int, float>> clicks;
  for (int slot = 1; slot <= app.score.count(0, stave, bar); ++slot) {
    if (!(app.score.event(0, stave, bar, slot).Flags & EventFlags::TupletMember)) continue;
    for (const int button : {ui::kLeftButton, ui::kRightButton}) {
      click_on_event(app, stave, bar, slot, button);
      // Read at once, because the next click may change both: a bar with two tuplet members gives
      // four pairs, left before right for each.
      clicks.emplace_back(app.reg.Current_Slot, app.tool.Duration_Code);
    }
  }
  return clicks;
}

}  // namespace vellora::test
