/*
 * Wires the parts of one Application together. The constructor collects the windows' ports, sets
 * the main frame's and title page's handlers, then calls the bind functions, after which lower
 * layers reach the windows through ports such as edit_ports.redraw_page. The handlers capture
 * `this`, so they depend on the object staying where it was made. The context functions hand out
 * the same members to each subsystem, so all of them work on one shared state.
 */
#include "app/application.h"

#include "app/startup.h"
#include "braille/music/slur_preparation.h"
#include "config/program_folder.h"
#include "editing/event_insertion.h"
#include "editing/score_rebuild.h"
#include "editing/tie_slur_tool.h"
#include "niff/niff_import.h"
#include "windows/common/device_marks.h"
#include "windows/common/document_view.h"

namespace vellora {

// The windows are members and already built when this body runs, so any handler set here may name
// any of them.
Application::Application(platform::Platform platform_services, ui::DialogService& dialog_service)
    : platform(platform_services), dialogs(dialog_service) {
  // The windows' own ports join the program's.
  for (ui::Window* window : windows()) ports.include(*window);
  settings.Program_Folder = default_program_folder();
  notation_window.set_mdi_parent(&main_frame);
  braille_window.set_mdi_parent(&main_frame);
  MidiInfo.set_mdi_parent(&main_frame);
  // These only store calls: the start-up runs when the main frame loads, not during construction.
  // The cancel flag is passed on by reference, so MDIForm_QueryUnload can stop the closing.
  main_frame.on_load = [this] { MDIForm_Load(*this); };
  main_frame.on_query_unload = [this](bool& cancel) { MDIForm_QueryUnload(*this, cancel); };
  main_frame.on_unload = [this] { MDIForm_Unload(*this); };
  main_frame.splash_timer.on_timer = [this] { SplashVel.unload(); };
  // The title page works with the braille page of the settings.
  title_page_window.read_settings = [this] {
    // Built on each call, so the title page gets the settings as they are at that moment.
    return TitleSettings{settings.braille_page,
                         LiterarySettings{settings.Grade_II_Braille, settings.Show_Capital_Signs}};
  };
  // The title page editor's caret shows in the main frame's status fields, as the braille
  // window's does, under the same captions.
  title_page_window.show_status = [this](TitleStatus field, int value) {
    // The captions are set with every value because the braille window uses the same fields.
    frame_ports.show_status_captions("Page:", "Line:", "Position:");
    ui::Label& shown = field == TitleStatus::Page   ? main_frame.events_or_page_value
                       : field == TitleStatus::Line ? main_frame.x_or_line_value
                                                    : main_frame.y_or_position_value;
    shown.set_caption(std::to_string(value));
  };
  // Adds up nested offsets to get the right edge of the last status field: a frame at 100, a
  // status area at 20 within it and a label at 300 with width 50 give 470.
  title_page_window.status_fields_right = [this] {
    const ui::Label& last = main_frame.y_or_position_value;
    return main_frame.geometry().left + main_frame.StatusArea.geometry().left + last.geometry().left +
           last.geometry().width;
  };
  // Whatever the transcriber changes on the title page is work the save question asks about.
  title_page_window.title_edited = [this] { reg.Score_Changed = true; };
  bind_edit_ports();
  bind_frame_ports();
  bind_notation_ports();
  bind_file_ports();
  bind_midi_import_ports();
  bind_niff_ports();
  bind_braille_ports();
  bind_stave_views();
  bind_playback_ports();
  // The notation window asks for this link and the braille window carries it out, so neither has
  // to know the other.
  notation_window.LinkBtoN = [this] { braille_window.LinkBtoN(); };
  window_ports.Show_RptOption = [this] { RptOption.show(); };
}

void Application::bind_edit_ports() {
  EditPorts& p = edit_ports;
  p.redraw_page = [this] { notation_window.request_page_redraw(); };
  p.redraw_bar = [this] { notation_window.request_bar_redraw(); };
  p.show_slur_mark = [this](const ArcMark& mark) {
    // The window is told of the mark even when its picture is not loaded; only the immediate
    // drawing below needs the picture.
    notation_window.show_slur_mark(mark);
    // Drawn over the page until the next redraw of the page clears it.
    if (!notation_window.stave_views.loaded(mark.picture)) return;
    ui::PictureBox& picture = notation_window.stave_views(mark.picture);
    ui::Graphics& g = picture.graphics();
    g.Circle(mark.x, mark.y, mark.radius, g.ForeColor, mark.start, mark.end, mark.aspect);
    picture.refresh();
  };
  // Edits translate through the main frame's own command, so both take the same path.
  p.Translate_Click = [this] { main_frame.Translate_Click(); };
  p.Braille_Remove_Temp_Events = [this] { vellora::Braille_Remove_Temp_Events(braille_music_context()); };
  p.rebuild_started = [this] {
    main_frame.set_enabled(true);
    settings_dialog.hide();
    main_frame.Clear_Buttons();
    notation_window.refresh();
  };
  // The pointer is whichever one the caller passes, so the same port can set a busy pointer and
  // put the normal one back on all three windows.
  p.show_busy_pointer = [this](ui::MousePointer pointer) {
    main_frame.set_mouse_pointer(pointer);
    notation_window.set_mouse_pointer(pointer);
    braille_window.set_mouse_pointer(pointer);
  };
  progress.on_refresh = [this] { MidiInfo.show_report(progress); };
  p.Set_Pic_Height = [this] { main_frame.Set_Pic_Height(); };
  window_ports.Size_Table = [this] { main_frame.Size_Table(); };
  p.show_document = [this] { vellora::show_document(doc, document_controls()); };
  follow_document_controls(doc, document_controls());
  // find_menu gives null when there is no such item; the device marks are then not followed.
  if (ui::MenuItem* midi_out = main_frame.find_menu("MidiOut"))
    follow_device_marks(settings.devices, main_frame.size_label, *midi_out);
}

// The document's fields are spread over three windows: staff name and first bar number in the
// settings dialog, title on the title page, tempo in the main frame.
DocumentControls Application::document_controls() {
  return DocumentControls{settings_dialog.staff_name_box, settings_dialog.start_bar_number_box,
                          title_page_window.title_box, main_frame.tempo_box};
}

// The values are matched to the members by position, so their order must follow the declaration of
// ModelContext.
ModelContext Application::model_context() {
  return ModelContext{score, reg, layout, tool, pitch, settings, dialogs, warnings, platform.help};
}

EditContext Application::edit_context() { return EditContext{model_context(), rhythm, progress, edit_ports}; }

// The constructor takes ports from this list and the front end draws from it, so a window left out
// would have its own ports missing from the set and would not be drawn.
std::vector<ui::Window*> Application::windows() {
  return {
      &main_frame,  &notation_window, &braille_window, &settings_dialog,   &title_page_window, &Parts,
      &MidiInfo,    &SplashVel,       &AboutVel,       &Fingering,         &PageMarking,       &Articulation,
      &TupletRatio, &RptOption,       &LyricsFrm,      &event_info_dialog, &Dynamics,          &stop_window};
}

}  // namespace vellora
