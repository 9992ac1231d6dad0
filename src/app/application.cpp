#include "app/application.h"

#include "app/startup.h"
#include "braille/layout/layout_links.h"
#include "config/program_folder.h"

namespace vellora {

Application::Application(platform::Platform platform_services, ui::DialogService& dialog_service)
    : platform(platform_services), dialogs(dialog_service) {
  settings.Program_Folder = default_program_folder();
  Form1.set_mdi_parent(&MDIForm1);
  Form2.set_mdi_parent(&MDIForm1);
  MDIForm1.on_load = [this] { MDIForm_Load(*this); };
  MDIForm1.on_unload = [this] { request_quit(); };
  connect_braille_document(*this);
  requests.Translate_Click = [this] { MDIForm1.Translate_Click(); };
}

std::vector<ui::Window*> Application::windows() { return {&MDIForm1, &Form1, &Form2, &Form3, &Form7}; }

}  // namespace vellora
