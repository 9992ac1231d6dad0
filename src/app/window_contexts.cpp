// The windows' contexts, and the ports the windows call.

#include "app/application.h"
#include "braille/text/braille_music_file.h"
#include "scorefile/save_score_file.h"

namespace vellora {

NotationWindowContext Application::notation_window_context() { return NotationWindowContext{score, reg}; }

BrailleWindowContext Application::braille_window_context() { return BrailleWindowContext{reg}; }

SettingsDialogContext Application::settings_dialog_context() {
  return SettingsDialogContext{
      edit_context(), doc,       platform.midi, platform.printers,      MDIForm1, Form1, Form2,
      Form7,          SplashVel, window_ports,  save_question_context()};
}

TitlePageContext Application::title_page_context() { return TitlePageContext{dialogs}; }

PartsWindowContext Application::parts_window_context() {
  return PartsWindowContext{model_context(), MDIForm1};
}

SplashWindowContext Application::splash_window_context() {
  return SplashWindowContext{MDIForm1, platform.sounds, files};
}

SaveQuestionContext Application::save_question_context() {
  // The save commands of the score file and of the braille music file still take the application.
  return SaveQuestionContext{dialogs, [this] { Save_Score_File(*this); },
                             [this] { Save_Braille_File(*this); }};
}

void Application::bind_window_ports() {
  WindowPorts& p = window_ports;
  p.Show_RptOption = [this] { requests.Show_RptOption(); };
  p.Display_Stave_Settings = [this] { requests.Display_Stave_Settings(); };
  p.Size_Table = [this] { requests.Size_Table(); };
}

}  // namespace vellora
