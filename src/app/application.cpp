#include "app/application.h"

#include <algorithm>

#include "app/startup.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "braille/layout/layout_links.h"
#include "config/program_folder.h"
#include "niff/niff_import.h"
#include "editing/tie_slur_tool.h"
#include "editing/event_insertion.h"
#include "editing/score_rebuild.h"

namespace vellora {

Application::Application(platform::Platform platform_services, ui::DialogService& dialog_service)
    : platform(platform_services), dialogs(dialog_service) {
  settings.Program_Folder = default_program_folder();
  Form1.set_mdi_parent(&MDIForm1);
  Form2.set_mdi_parent(&MDIForm1);
  MidiInfo.set_mdi_parent(&MDIForm1);
  requests.Notation_Rebuild_Score = [this] { vellora::Notation_Rebuild_Score(*this); };
  requests.Notation_Over_Write_Note = [this] { vellora::Notation_Over_Write_Note(*this); };
  requests.Notation_Slur = [this] { vellora::Notation_Slur(*this); };
  MDIForm1.on_load = [this] { MDIForm_Load(*this); };
  MDIForm1.on_query_unload = [this](bool& cancel) { MDIForm_QueryUnload(*this, cancel); };
  MDIForm1.on_unload = [this] { MDIForm_Unload(*this); };
  MDIForm1.Timer1.on_timer = [this] { SplashVel.unload(); };
  requests.Hide_Splash = [this] {
    if (SplashVel.visible()) SplashVel.hide();
  };
  // The title page works with the braille page of the settings dialog.
  Form7.read_settings = [this] {
    auto box_number = [](const ui::TextBox& box) {
      return static_cast<int>(round_half_even(std::clamp(leading_number(box.text()), -1e6, 1e6)));
    };
    return TitleSettings{box_number(Form3.Text7), box_number(Form3.Text8),
                         LiterarySettings{settings.Grade_II_Braille, settings.Show_Capital_Signs}};
  };
  connect_braille_document(*this);
  requests.Translate_Click = [this] { MDIForm1.Translate_Click(); };
  requests.Niff_Click = [this] { MDIForm_Niff_Click(*this); };
}

std::vector<ui::Window*> Application::windows() {
  return {&MDIForm1, &Form1, &Form2, &Form3, &Form7, &Parts, &MidiInfo, &SplashVel, &AboutVel};
}

}  // namespace vellora
