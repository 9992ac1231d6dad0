#pragma once
// The application object: all shared state of the program (score tables, current position and
// current-event registers, tool state, settings, start-up tables) and its windows. main.cpp makes
// one with the real platform; each test makes its own with the fakes.

#include <string>
#include <vector>

#include "app/requested_operations.h"
#include "braille/layout/braille_layout.h"
#include "braille/music/braille_music_state.h"
#include "braille/text/six_key_table.h"
#include "config/program_files.h"
#include "editing/edit_context.h"
#include "editing/rhythm_tool_state.h"
#include "niff/niff_read_state.h"
#include "platform/platform.h"
#include "score/layout_registers.h"
#include "score/model_context.h"
#include "score/pitch_tables.h"
#include "score/progress_report.h"
#include "score/registers.h"
#include "score/score_document.h"
#include "windows/document_view.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"
#include "score/warning_batch.h"
#include "ui/dialog_service.h"
#include "windows/about_window.h"
#include "windows/braille_window.h"
#include "windows/main_frame.h"
#include "windows/notation_window.h"
#include "windows/parts_window.h"
#include "windows/progress_window.h"
#include "windows/settings/settings_dialog.h"
#include "windows/splash_window.h"
#include "windows/title_page_window.h"

namespace vellora {

class Application {
 public:
  Application(platform::Platform platform, ui::DialogService& dialogs);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  platform::Platform platform;
  ui::DialogService& dialogs;
  // Where the program's own files are, and the arguments it was started with.
  ProgramFiles files;
  std::vector<std::string> arguments;

  ScoreTables score;
  Registers reg;
  LayoutRegisters layout;
  ToolState tool;
  BrailleLayout braille_layout;
  RhythmToolState rhythm;  // tuplet span, hairpin drag, pending tie or slur end
  SixKeyState six_key;
  WarningBatchState warnings;  // warnings held while a rebuild or an import runs
  PitchTables pitch;           // start-up tables: Note_Names, Key_Letters
  Settings settings;
  // Operations of subsystems not yet in the program (see requested_operations.h).
  RequestedOperations requests;
  BrailleMusicState braille_music;
  NiffReadState niff;       // the NIFF import's working state, afresh for every file
  ScoreDocument doc;        // the stave table, stave names, first bar number, title, tempo, file path
  ProgressReport progress;  // what the progress window shows during a long run

  // The ports through which the layers below ask for what only the layers above can do; bound in
  // the constructor.
  EditPorts edit_ports;

  // Windows, declared after the state their handlers use.
  MainFrame MDIForm1{*this};
  NotationWindow Form1{*this};
  BrailleWindow Form2{*this};
  SettingsDialog Form3{*this};
  TitlePageWindow Form7{*this};
  PartsWindow Parts{*this};
  SplashWindow SplashVel{*this};
  AboutWindow AboutVel;
  ProgressWindow MidiInfo;

  // The contexts the subsystems work in: references to the state each uses and the ports it calls.
  ModelContext model_context();
  EditContext edit_context();
  operator ModelContext() { return model_context(); }
  operator EditContext() { return edit_context(); }
  operator WarningSink() { return model_context(); }

  // The readers', writers' and translators' contexts and ports, one block a subsystem; each
  // context is built in app/ in a file of its own.

  // (MIDI import)

  // -------------------------------------------------------------------------------------------

  // (NIFF import)

  // -------------------------------------------------------------------------------------------

  // (score file and braille file)

  // -------------------------------------------------------------------------------------------

  // (braille music and braille layout)

  // -------------------------------------------------------------------------------------------

  // (windows)

  // -------------------------------------------------------------------------------------------

  // Every window, for the front end to draw.
  std::vector<ui::Window*> windows();

  // Set when the main frame has unloaded: the process ends.
  bool quit_requested() const { return quit_requested_; }
  void request_quit() { quit_requested_ = true; }

 private:
  void bind_edit_ports();
  DocumentControls document_controls();

  bool quit_requested_ = false;
};

}  // namespace vellora
