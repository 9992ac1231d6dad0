// The stave views' context: the hit test's context with the windows the mouse and key handlers
// call, and their binding to the notation window's pictures.

#include <string>
#include <utility>

#include "app/application.h"
#include "windows/notation/stave_view_binding.h"

namespace vellora {

StaveViewContext Application::stave_view_context() {
  const auto show_line_half = [this](bool second_half) { Form1.show_line_half(second_half); };
  return StaveViewContext{StavePositionContext{notation_context(), doc, position_status, show_line_half},
                          stave_view_state,
                          stave_view_ports,
                          frame_ports,
                          Form1,
                          Parts};
}

void Application::bind_stave_views() {
  vellora::bind_stave_views(
      Form1, [this] { return stave_view_context(); }, stave_view_state);

  // The dialogs a click or a key in the stave views opens.
  stave_view_ports.show_event_info = [this](const EventInfoFill& fill) {
    Form4.show_fill(fill);
    Form4.show();
  };
  stave_view_ports.show_articulation = [this] { Articulation.show(); };
  stave_view_ports.show_lyrics = [this](int16_t, int16_t, const std::string&) { LyricsFrm.open_at_cursor(); };
  stave_view_ports.show_dynamics = [this] { Dynamics.open_for_text(); };
  stave_view_ports.show_fingering = [this] {
    MDIForm1.Clear_Buttons();
    Fingering.clear_fingers();
    Fingering.show();
  };
  stave_view_ports.show_page_marking = [this] {
    PageMarking.Print_Page.set_value(0);
    PageMarking.Print_System.set_value(0);
    PageMarking.show();
  };
  stave_view_ports.entry_dialog_open = [this] {
    return Dynamics.visible() || Fingering.visible() || PageMarking.visible();
  };
  stave_view_ports.fingering_open = [this] { return Fingering.visible(); };

  // The braille caret follows the notation.
  stave_view_ports.LinkBtoN = [this] { Form1.LinkBtoN(); };
  window_ports.LinkBtoN = [this] { Form1.LinkBtoN(); };
  playback_ports.LinkBtoN = [this] { Form1.LinkBtoN(); };
  // A click in the notation ends the stop window of a playback that is over.
  stave_view_ports.hide_stop_window = [this] { Form5.hide(); };

  // The status area of the main frame: the stave views' captions and the read-out under the mouse.
  stave_view_ports.show_notation_captions = [this] {
    frame_ports.show_status_captions("No. Events:", "X:", "Y:");
  };
  stave_view_ports.show_position = [this](const PositionStatus& status) {
    frame_ports.show_status_values(status.Events, status.X, status.Y);
    MDIForm1.Label7.set_caption(status.Stave);
    MDIForm1.Label8.set_caption(status.Bar);
    MDIForm1.Label9.set_caption(status.Note);
    MDIForm1.Label10.set_caption(status.Midi);
    MDIForm1.Label12.set_caption(status.Beat);
    MDIForm1.Label14.set_caption(status.Ticks);
    MDIForm1.Text1.set_text(status.Tempo);
    // The stave view that has the keyboard tells a screen reader where its cursor stands, as the
    // read-out does, in one sentence; the others tell nothing that could be stale.
    std::string cursor;
    for (const auto& [caption, value] : {std::pair{&MDIForm1.Label25, &status.Stave},
                                         {&MDIForm1.Label26, &status.Bar},
                                         {&MDIForm1.Label27, &status.Note},
                                         {&MDIForm1.Label29, &status.Beat}}) {
      std::string said = caption->caption();
      while (!said.empty() && said.back() == ' ') said.pop_back();
      cursor += (cursor.empty() ? "" : ", ") + said + " " + *value;
    }
    const ui::Control* focused = Form1.focused();
    Form1.Picture1.for_each(
        [&](int, ui::PictureBox& view) { view.set_caption(&view == focused ? cursor : ""); });
  };
}

}  // namespace vellora
