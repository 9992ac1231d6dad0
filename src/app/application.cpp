#include "app/application.h"

#include <algorithm>

#include "app/startup.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "config/program_folder.h"

namespace vellora {

Application::Application(platform::Platform platform_services, ui::DialogService& dialog_service)
    : platform(platform_services), dialogs(dialog_service) {
  settings.Program_Folder = default_program_folder();
  Form1.set_mdi_parent(&MDIForm1);
  Form2.set_mdi_parent(&MDIForm1);
  MidiInfo.set_mdi_parent(&MDIForm1);
  MDIForm1.on_load = [this] { MDIForm_Load(*this); };
  MDIForm1.on_unload = [this] { request_quit(); };
  // The title page works with the braille page of the settings dialog.
  Form7.read_settings = [this] {
    auto box_number = [](const ui::TextBox& box) {
      return static_cast<int>(round_half_even(std::clamp(leading_number(box.text()), -1e6, 1e6)));
    };
    return TitleSettings{box_number(Form3.Text7), box_number(Form3.Text8),
                         LiterarySettings{settings.Grade_II_Braille, settings.Show_Capital_Signs}};
  };
}

std::vector<ui::Window*> Application::windows() { return {&MDIForm1, &Form1, &Form2, &Form3, &Form7, &MidiInfo}; }

}  // namespace vellora
