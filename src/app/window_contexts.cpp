// The windows' contexts, and the ports the windows call.

#include "app/application.h"

namespace vellora {

// Gathers, for each window or dialog, the parts of the application it works with into one context
// object, so that a window's code takes its context rather than the whole Application. Some
// contexts are built from others: the settings dialog's holds the edit context and the save
// question's, which in turn holds the score file's and the braille file's. The values are given by
// position, so their order here must follow the order each context type expects.
NotationWindowContext Application::notation_window_context() {
  return NotationWindowContext{score, reg, settings, notation_draw};
}

BrailleWindowContext Application::braille_window_context() {
  // The last value is a callback, not a result: the braille layout context is built anew at each
  // call of it. It captures this, so it must not be called once the Application is gone.
  return BrailleWindowContext{reg,
                              score,
                              doc,
                              braille_layout,
                              braille_document,
                              six_key,
                              platform.clipboard,
                              dialogs,
                              frame_ports,
                              notation_window,
                              settings.braille_page,
                              [this] { vellora::Braille_Page_Numbering(braille_layout_context()); }};
}

SettingsDialogContext Application::settings_dialog_context() {
  return SettingsDialogContext{edit_context(),
                               doc,
                               platform.midi,
                               platform.printers,
                               frame_ports,
                               notation_window,
                               braille_window,
                               title_page_window,
                               SplashVel,
                               window_ports,
                               save_question_context()};
}

TitlePageContext Application::title_page_context() { return TitlePageContext{dialogs}; }

PartsWindowContext Application::parts_window_context() {
  return PartsWindowContext{tool, reg, score, dialogs, frame_ports};
}

EventDialogContext Application::event_dialog_context() {
  return EventDialogContext{edit_context(), frame_ports};
}

SplashWindowContext Application::splash_window_context() {
  return SplashWindowContext{frame_ports, platform.sounds, files};
}

SaveQuestionContext Application::save_question_context() {
  return SaveQuestionContext{dialogs, score_file_context(), braille_file_context()};
}

}  // namespace vellora
