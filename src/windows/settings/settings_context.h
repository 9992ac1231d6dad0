#pragma once
// What the settings dialog works on: the score model and the edits it makes there, the score
// document whose stave table it edits, the machine's MIDI devices and printers, the windows it
// works with (the main frame's menus and palette, the notation, braille and title page windows,
// the splash window), the ports of what the program does not have yet, and the save question.

#include "editing/edit_context.h"
#include "platform/platform.h"
#include "score/score_document.h"
#include "windows/common/frame_ports.h"
#include "windows/common/save_question.h"
#include "windows/common/window_ports.h"

namespace vellora {

class NotationWindow;
class BrailleWindow;
class TitlePageWindow;
class SplashWindow;
class SettingsDialog;

// The dialog rebuilds the score and overwrites notes through edits: the whole edit context.
struct SettingsDialogContext : EditContext {
  ScoreDocument& doc;
  platform::MidiOutput& midi;
  platform::Printers& printers;
  FramePorts& frame;
  NotationWindow& notation_window;
  BrailleWindow& braille_window;
  TitlePageWindow& title_page_window;
  SplashWindow& SplashVel;
  WindowPorts& window_ports;
  SaveQuestionContext save_question;
};

// The preferences file, the style files and the device lists fill the settings dialog itself.
struct PreferencesContext : SettingsDialogContext {
  SettingsDialog& settings_dialog;
};

}  // namespace vellora
