#include "app/application.h"

#include <algorithm>

#include "app/startup.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "braille/music/slur_preparation.h"
#include "config/program_folder.h"
#include "editing/event_insertion.h"
#include "editing/score_rebuild.h"
#include "editing/tie_slur_tool.h"
#include "niff/niff_import.h"
#include "windows/common/device_marks.h"
#include "windows/common/document_view.h"

namespace vellora {

Application::Application(platform::Platform platform_services, ui::DialogService& dialog_service)
    : platform(platform_services), dialogs(dialog_service) {
  // The windows' own ports join the program's.
  for (ui::Window* window : windows()) ports.include(*window);
  settings.Program_Folder = default_program_folder();
  Form1.set_mdi_parent(&MDIForm1);
  Form2.set_mdi_parent(&MDIForm1);
  MidiInfo.set_mdi_parent(&MDIForm1);
  MDIForm1.on_load = [this] { MDIForm_Load(*this); };
  MDIForm1.on_query_unload = [this](bool& cancel) { MDIForm_QueryUnload(*this, cancel); };
  MDIForm1.on_unload = [this] { MDIForm_Unload(*this); };
  MDIForm1.Timer1.on_timer = [this] { SplashVel.unload(); };
  // The title page works with the braille page of the settings.
  Form7.read_settings = [this] {
    auto field_number = [](const std::string& text) {
      return static_cast<int>(round_half_even(std::clamp(leading_number(text), -1e6, 1e6)));
    };
    const BraillePageFields& page = settings.braille_page;
    return TitleSettings{field_number(page.Page_Length), field_number(page.Line_Width),
                         LiterarySettings{settings.Grade_II_Braille, settings.Show_Capital_Signs}};
  };
  // The title page editor's caret shows in the main frame's status fields, as the braille
  // window's does, under the same captions.
  Form7.show_status = [this](TitleStatus field, int value) {
    frame_ports.show_status_captions("Page:", "Line:", "Position:");
    ui::Label& shown = field == TitleStatus::Page   ? MDIForm1.Label22
                       : field == TitleStatus::Line ? MDIForm1.Label23
                                                    : MDIForm1.Label24;
    shown.set_caption(std::to_string(value));
  };
  // Whatever the transcriber changes on the title page is work the save question asks about.
  Form7.title_edited = [this] { reg.Score_Changed = true; };
  bind_edit_ports();
  bind_frame_ports();
  bind_notation_ports();
  bind_file_ports();
  bind_midi_import_ports();
  bind_niff_ports();
  bind_braille_ports();
  bind_stave_views();
  bind_playback_ports();
  Form1.LinkBtoN = [this] { Form2.LinkBtoN(); };
  window_ports.Show_RptOption = [this] { RptOption.show(); };
}

void Application::bind_edit_ports() {
  EditPorts& p = edit_ports;
  p.redraw_page = [this] { Form1.request_page_redraw(); };
  p.redraw_bar = [this] { Form1.request_bar_redraw(); };
  p.show_slur_mark = [this](const ArcMark& mark) {
    Form1.show_slur_mark(mark);
    // Drawn over the page until the next redraw of the page clears it.
    if (!Form1.Picture1.loaded(mark.picture)) return;
    ui::PictureBox& picture = Form1.Picture1(mark.picture);
    ui::Graphics& g = picture.graphics();
    g.Circle(mark.x, mark.y, mark.radius, g.ForeColor, mark.start, mark.end, mark.aspect);
    picture.refresh();
  };
  p.Translate_Click = [this] { MDIForm1.Translate_Click(); };
  p.Braille_Remove_Temp_Events = [this] { vellora::Braille_Remove_Temp_Events(braille_music_context()); };
  p.rebuild_started = [this] {
    MDIForm1.set_enabled(true);
    Form3.hide();
    MDIForm1.Clear_Buttons();
    Form1.refresh();
  };
  p.show_busy_pointer = [this](ui::MousePointer pointer) {
    MDIForm1.set_mouse_pointer(pointer);
    Form1.set_mouse_pointer(pointer);
    Form2.set_mouse_pointer(pointer);
  };
  progress.on_refresh = [this] { MidiInfo.show_report(progress); };
  p.Set_Pic_Height = [this] { MDIForm1.Set_Pic_Height(); };
  window_ports.Size_Table = [this] { MDIForm1.Size_Table(); };
  p.show_document = [this] { vellora::show_document(doc, document_controls()); };
  follow_document_controls(doc, document_controls());
  if (ui::MenuItem* midi_out = MDIForm1.find_menu("MidiOut"))
    follow_device_marks(settings.devices, MDIForm1.Label2, *midi_out);
}

DocumentControls Application::document_controls() {
  return DocumentControls{Form3.Combo3, Form3.Text9, Form7.RichTextBox1, MDIForm1.Text1};
}

ModelContext Application::model_context() {
  return ModelContext{score, reg, layout, tool, pitch, settings, dialogs, warnings, platform.help};
}

EditContext Application::edit_context() { return EditContext{model_context(), rhythm, progress, edit_ports}; }

std::vector<ui::Window*> Application::windows() {
  return {&MDIForm1,    &Form1,     &Form2,     &Form3,     &Form7,       &Parts,
          &MidiInfo,    &SplashVel, &AboutVel,  &Fingering, &PageMarking, &Articulation,
          &TupletRatio, &RptOption, &LyricsFrm, &Form4,     &Dynamics,    &Form5};
}

}  // namespace vellora
