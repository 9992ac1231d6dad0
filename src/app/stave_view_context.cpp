// The stave views' context: the hit test's context with the windows the mouse and key handlers
// call, and their binding to the notation window's pictures.

#include <string>
#include <utility>

#include "app/application.h"
#include "windows/notation/stave_view_binding.h"

namespace vellora {

StaveViewContext Application::stave_view_context() {
  const auto show_line_half = [this](bool second_half) { notation_window.show_line_half(second_half); };
  return StaveViewContext{StavePositionContext{notation_context(), doc, position_status, show_line_half},
                          stave_view_state,
                          stave_view_ports,
                          frame_ports,
                          notation_window,
                          Parts};
}

void Application::bind_stave_views() {
  vellora::bind_stave_views(
      notation_window, [this] { return stave_view_context(); }, stave_view_state);

  // The dialogs a click or a key in the stave views opens.
  stave_view_ports.show_event_info = [this](const EventInfoFill& fill) {
    event_info_dialog.show_fill(fill);
    event_info_dialog.show();
  };
  stave_view_ports.show_articulation = [this] { Articulation.open_for_selected_event(); };
  stave_view_ports.show_articulation_marks = [this] { Articulation.show_marks_again(); };
  stave_view_ports.show_lyrics = [this](int16_t, int16_t, const std::string&) { LyricsFrm.open_at_cursor(); };
  stave_view_ports.show_dynamics = [this] { Dynamics.open_for_text(); };
  stave_view_ports.show_fingering = [this] {
    main_frame.Clear_Buttons();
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
  stave_view_ports.LinkBtoN = [this] { notation_window.LinkBtoN(); };
  window_ports.LinkBtoN = [this] { notation_window.LinkBtoN(); };
  playback_ports.LinkBtoN = [this] { notation_window.LinkBtoN(); };
  // A click in the notation ends the stop window of a playback that is over.
  stave_view_ports.hide_stop_window = [this] { stop_window.hide(); };

  // The status area of the main frame: the stave views' captions and the read-out under the mouse.
  stave_view_ports.show_notation_captions = [this] {
    frame_ports.show_status_captions("No. Events:", "X:", "Y:");
  };
  // The window in front of the braille has the keyboard, whatever brought it there (a load, the
  // top bar's button, the View menu, a click): the status row shows its captions and its read-out,
  // and the Edit menu acts on it, as once a stave view has taken the keyboard. Before either
  // editor has had the keyboard neither is named.
  notation_window.on_activate = [this] {
    if (reg.Active_Editor == kBrailleEditor) reg.Active_Editor = kNotationEditor;
    frame_ports.show_status_captions("No. Events:", "X:", "Y:");
    frame_ports.show_status_values(position_status.Events, position_status.X, position_status.Y);
  };
  stave_view_ports.show_position = [this](const PositionStatus& status) {
    // The three fields the editors share show the one with the keyboard, each value under its own
    // caption: the pointer over the notation leaves the braille caret's place to the braille.
    if (reg.Active_Editor != kBrailleEditor) {
      frame_ports.show_status_captions("No. Events:", "X:", "Y:");
      frame_ports.show_status_values(status.Events, status.X, status.Y);
    }
    main_frame.stave_value.set_caption(status.Stave);
    main_frame.bar_value.set_caption(status.Bar);
    main_frame.note_value.set_caption(status.Note);
    main_frame.midi_number_value.set_caption(status.Midi);
    main_frame.beat_value.set_caption(status.Beat);
    main_frame.ticks_value.set_caption(status.Ticks);
    main_frame.tempo_box.set_text(status.Tempo);
    // The stave view that has the keyboard tells a screen reader where its cursor stands, as the
    // read-out does, in one sentence; the others tell nothing that could be stale.
    std::string cursor;
    for (const auto& [caption, value] : {std::pair{&main_frame.stave_caption, &status.Stave},
                                         {&main_frame.bar_caption, &status.Bar},
                                         {&main_frame.note_caption, &status.Note},
                                         {&main_frame.beat_caption, &status.Beat}}) {
      std::string said = caption->caption();
      while (!said.empty() && said.back() == ' ') said.pop_back();
      cursor += (cursor.empty() ? "" : ", ") + said + " " + *value;
    }
    const ui::Control* focused = notation_window.focused();
    notation_window.stave_views.for_each(
        [&](int, ui::PictureBox& view) { view.set_caption(&view == focused ? cursor : ""); });
  };
}

}  // namespace vellora
