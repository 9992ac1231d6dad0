// The notation drawing's context: the edit context with the notation window's stave pictures.

#include "app/application.h"
#include "notation/bar_drawing.h"
#include "notation/drawing_repairs.h"
#include "notation/page_frame.h"
#include "score/undo_snapshot.h"
#include "windows/notation/stave_views.h"
#include "windows/settings/stave_preview.h"

namespace vellora {

NotationContext Application::notation_context() {
  return NotationContext{edit_context(), stave_picture_ports, notation_draw, doc};
}

StaveViewsContext Application::stave_views_context() {
  return StaveViewsContext{score, settings, notation_draw, notation_window, edit_ports, dialogs};
}

void Application::bind_notation_ports() {
  edit_ports.Unload_Stave_Views = [this] {
    vellora::Unload_Stave_Views(stave_views_context());
    // The views go with the score they showed, and what the read-out and the views told a screen
    // reader of its cursor goes with them: a new score has been pointed at nowhere yet.
    position_status = PositionStatus{};
    for (ui::Label* value : {&main_frame.stave_value, &main_frame.bar_value, &main_frame.note_value,
                             &main_frame.midi_number_value, &main_frame.beat_value, &main_frame.ticks_value})
      value->set_caption("");
    // The three fields the views share with the braille window go too while they show the views'.
    if (reg.Active_Editor != kBrailleEditor) frame_ports.show_status_values("", "", "");
    notation_window.stave_views.for_each([](int, ui::PictureBox& view) { view.set_caption(""); });
  };
  edit_ports.Notation_DefineStaves = [this] { vellora::Notation_DefineStaves(stave_views_context()); };
  StavePicturePorts& pictures = stave_picture_ports;
  pictures.loaded = [this](int line) { return notation_window.stave_views.loaded(line); };
  pictures.count = [this] { return notation_window.stave_views.count(); };
  pictures.graphics = [this](int line) -> ui::Graphics& {
    return notation_window.stave_views(line).graphics();
  };
  pictures.clear = [this](int line, double width, double height) {
    ui::PictureBox& picture = notation_window.stave_views(line);
    picture.begin_redraw();
    picture.set_scale(width, height);
  };
  pictures.refresh = [this] {
    notation_window.stave_views.for_each([](int, ui::PictureBox& picture) { picture.refresh(); });
  };
  edit_ports.has_selection = [this](int line) { return notation_window.selection_boxes.loaded(line); };
  edit_ports.selection_bounds = [this](int line) { return notation_window.selection_boxes(line).bounds(); };
  edit_ports.clear_selection = [this](int line) { notation_window.clear_selection(line); };
  edit_ports.hide_selection = [this](int line) { notation_window.selection_boxes(line).set_visible(false); };
  edit_ports.take_hairpin_wedge = [this](int line) { return notation_window.take_hairpin_wedge(line); };
  edit_ports.clear_hairpin_wedge = [this](int line) { notation_window.clear_hairpin_wedge(line); };
  // Every change of the score is drawn: with it, Edit > Undo (and its key) is offered exactly while
  // putting the snapshot back would change something.
  const auto offer_undo = [this] { frame_ports.enable_menu_command("Undo", undo_would_change_score(score)); };
  notation_window.draw_page = [this, offer_undo] {
    Notation_DrawStave(notation_context());
    offer_undo();
  };
  notation_window.draw_bar = [this, offer_undo] {
    repair_before_drawing_bar(edit_context());
    Notation_Place_Notes_Bar(notation_context());
    // The picture shows the bar drawn anew now, not at its next exposure: a step of Event Info or a
    // key in another window redraws a bar while the stave views have nothing else to show.
    if (notation_window.stave_views.loaded(reg.Draw_Line))
      notation_window.stave_views(reg.Draw_Line).refresh();
    offer_undo();
  };
  window_ports.Display_Stave_Settings = [this] { draw_stave_preview(settings_dialog, settings, dialogs); };
}

}  // namespace vellora
