#pragma once
// The application object: all shared state of the program (score tables, current position and the
// registers with the event being entered and the event in hand, tool state, settings, start-up
// tables) and its windows. main.cpp makes
// one with the real platform; each test makes its own with the fakes.

#include <string>
#include <vector>

#include "braille/layout/braille_layout_context.h"
#include "braille/music/braille_music_context.h"
#include "braille/text/braille_file_context.h"
#include "braille/text/six_key_table.h"
#include "config/program_files.h"
#include "editing/edit_context.h"
#include "editing/rhythm_tool_state.h"
#include "emboss/emboss_context.h"
#include "midi/midi_import_context.h"
#include "niff/niff_context.h"
#include "niff/niff_read_state.h"
#include "notation/notation_context.h"
#include "platform/platform.h"
#include "playback/midi_port.h"
#include "playback/midi_state.h"
#include "playback/score_playback.h"
#include "playback/sound_note.h"
#include "print/sheet_printing.h"
#include "score/layout_registers.h"
#include "score/model_context.h"
#include "score/pitch_tables.h"
#include "score/progress_report.h"
#include "score/registers.h"
#include "score/score_document.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"
#include "score/warning_batch.h"
#include "scorefile/score_file_context.h"
#include "ui/dialog_service.h"
#include "windows/braille/braille_window.h"
#include "windows/common/document_view.h"
#include "windows/common/frame_ports.h"
#include "windows/common/save_question.h"
#include "windows/common/window_ports.h"
#include "windows/dialogs/about_window.h"
#include "windows/dialogs/articulation_dialog.h"
#include "windows/dialogs/dynamics_dialog.h"
#include "windows/dialogs/event_info_dialog.h"
#include "windows/dialogs/fingering_dialog.h"
#include "windows/dialogs/lyrics_window.h"
#include "windows/dialogs/page_marking_dialog.h"
#include "windows/dialogs/parts_window.h"
#include "windows/dialogs/progress_window.h"
#include "windows/dialogs/repeat_options_dialog.h"
#include "windows/dialogs/splash_window.h"
#include "windows/dialogs/stop_window.h"
#include "windows/dialogs/title_page_window.h"
#include "windows/dialogs/tuplet_ratio_dialog.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/stave_view_context.h"
#include "windows/notation/stave_views.h"
#include "windows/settings/settings_context.h"
#include "windows/settings/settings_dialog.h"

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

  // Every port of the program: the groups of the contexts stand in it from their making, and the
  // windows with theirs are taken in by the constructor. It is declared before all of them, so it
  // outlives them.
  ui::PortSet ports;

  ScoreTables score;
  Registers reg;
  LayoutRegisters layout;
  ToolState tool;
  BrailleLayout braille_layout{ports};
  // What the braille layout writes and the braille window shows.
  BrailleDocument braille_document;
  RhythmToolState rhythm;  // tuplet span, hairpin drag, pending tie or slur end
  SixKeyState six_key;
  WarningBatchState warnings;  // warnings held while a rebuild or an import runs
  PitchTables pitch;           // start-up tables: Note_Names, Key_Letters
  Settings settings;
  BrailleMusicState braille_music;
  NiffReadState niff;               // the NIFF import's working state, afresh for every file
  ScoreDocument doc;                // the stave table, stave names, first bar number, title, tempo, file path
  ProgressReport progress{ports};   // what the progress window shows during a long run
  NotationRegisters notation_draw;  // the registers of the bar being drawn
  PrintRegisters print_geometry;    // the geometry of the sheet being printed
  MidiState midi_state;             // the MIDI output, the entered note sounding and playback

  // The ports through which the layers below ask for what only the layers above can do; bound in
  // the constructor.
  EditPorts edit_ports{ports, "edit_ports"};
  // The braille layout of the translated bars, the last step of the Translate command and of
  // start-up (tests replace it to watch or fail that step).
  ui::Port<void()> Build_Braille_Page_Lyrics{&ports, "Build_Braille_Page_Lyrics"};
  // What the other windows ask of the main frame; bound in bind_frame_ports().
  FramePorts frame_ports{ports, "frame_ports"};

  // Windows, declared after the state their handlers use.
  MainFrame main_frame{main_frame_context()};
  NotationWindow notation_window{notation_window_context()};
  BrailleWindow braille_window{braille_window_context()};
  SettingsDialog settings_dialog{settings_dialog_context()};
  TitlePageWindow title_page_window{title_page_context()};
  PartsWindow Parts{parts_window_context()};
  SplashWindow SplashVel{splash_window_context()};
  AboutWindow AboutVel;
  ProgressWindow MidiInfo;
  // The event dialogs.
  FingeringDialog Fingering{event_dialog_context()};
  PageMarkingDialog PageMarking{event_dialog_context()};
  ArticulationDialog Articulation{event_dialog_context()};
  TupletRatioDialog TupletRatio{event_dialog_context()};
  RepeatOptionsDialog RptOption{settings};
  LyricsWindow LyricsFrm{event_dialog_context()};
  EventInfoDialog event_info_dialog{event_dialog_context()};
  DynamicsDialog Dynamics{event_dialog_context()};
  StopWindow stop_window{stop_window_context()};

  // The contexts the subsystems work in: references to the state each uses and the ports it calls.
  ModelContext model_context();
  EditContext edit_context();

  // The readers', writers' and translators' contexts and ports, one block a subsystem; each
  // context is built in app/ in a file of its own.

  // (notation drawing)
  // The notation drawing's way to the stave pictures; bound in bind_notation_ports().
  StavePicturePorts stave_picture_ports{ports, "stave_picture_ports"};
  NotationContext notation_context();
  StaveViewsContext stave_views_context();
  // The stave views are made, removed and drawn by the notation drawing.
  void bind_notation_ports();

  // (score printing)
  SheetPrinting sheet_printing();

  // -------------------------------------------------------------------------------------------

  // (stave view editing)
  // The mouse and keys of the stave views; what the hit test shows of the position under the
  // mouse; the dialogs the handlers open.
  StaveViewState stave_view_state;
  PositionStatus position_status;
  StaveViewPorts stave_view_ports{ports, "stave_view_ports"};
  StaveViewContext stave_view_context();
  void bind_stave_views();

  // -------------------------------------------------------------------------------------------

  // (MIDI import)
  MidiImportPorts midi_import_ports{ports, "midi_import_ports"};
  MidiImportContext midi_import_context();
  void bind_midi_import_ports();

  // -------------------------------------------------------------------------------------------

  // (NIFF import)
  NiffPorts niff_ports{ports, "niff_ports"};
  NiffContext niff_context();
  void bind_niff_ports();

  // -------------------------------------------------------------------------------------------

  // (score file and braille file)
  // The windows a score file's load or save changes, and the braille window's caption; bound in
  // bind_file_ports().
  ScoreFilePorts score_file_ports{ports, "score_file_ports"};
  BrailleFilePorts braille_file_ports{ports, "braille_file_ports"};
  ScoreFileContext score_file_context();
  BrailleFileContext braille_file_context();
  void bind_file_ports();

  // -------------------------------------------------------------------------------------------

  // (braille music and braille layout)
  BrailleLayoutPorts braille_layout_ports{ports, "braille_layout_ports"};
  BrailleMusicContext braille_music_context();
  BrailleLayoutContext braille_layout_context();
  // Binds the braille layout's ports and links.
  void bind_braille_ports();

  // -------------------------------------------------------------------------------------------

  // (MIDI output and playback)
  // Bound in bind_playback_ports(); the front end replaces `yield` with its event processing.
  PlaybackPorts playback_ports{ports, "playback_ports"};
  MidiPortContext midi_port_context();
  SoundNoteContext sound_note_context();
  PlaybackContext playback_context();
  StopWindowContext stop_window_context();
  void bind_playback_ports();

  // -------------------------------------------------------------------------------------------

  // (embossing)
  EmbossContext emboss_context();

  // -------------------------------------------------------------------------------------------

  // (windows)
  // The windows' contexts (app/window_contexts.cpp): each window is made with its own; the
  // preferences file, the style files and the device lists work on the settings dialog with its
  // context; the save question asks before work is replaced.
  NotationWindowContext notation_window_context();
  BrailleWindowContext braille_window_context();
  SettingsDialogContext settings_dialog_context();
  TitlePageContext title_page_context();
  PartsWindowContext parts_window_context();
  EventDialogContext event_dialog_context();
  SplashWindowContext splash_window_context();
  SaveQuestionContext save_question_context();
  // The ports the windows call upward.
  WindowPorts window_ports{ports, "window_ports"};

  // The main frame's context, and one for each group of its commands (app/main_frame_contexts.cpp).
  MainFrameContext main_frame_context();
  FileCommandsContext file_commands_context();
  EditCommandsContext edit_commands_context();
  ViewCommandsContext view_commands_context();
  PrintCommandContext print_command_context();
  TranslateCommandContext translate_command_context();
  PlaybackCommandsContext playback_commands_context();
  OptionCommandsContext option_commands_context();

  // -------------------------------------------------------------------------------------------

  // Calls `visit(name, bound)` for every port of the program, each named after the group or window
  // it stands in ("edit_ports.redraw_page", "Form7.show_status").
  void each_port(const ui::PortSet::Visit& visit) const { ports.each_port(visit); }

  // Every window, for the front end to draw.
  std::vector<ui::Window*> windows();

  // Set when the main frame has unloaded: the process ends.
  bool quit_requested() const { return quit_requested_; }
  void request_quit() { quit_requested_ = true; }

 private:
  void bind_edit_ports();
  void bind_frame_ports();
  DocumentControls document_controls();

  bool quit_requested_ = false;
};

}  // namespace vellora
