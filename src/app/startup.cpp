#include "app/startup.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "app/application.h"
#include "app/startup_devices.h"
#include "base/cp1252.h"
#include "base/failure_scope.h"
#include "config/program_files.h"
#include "config/program_folder.h"
#include "editing/start_state.h"
#include "score/bar_geometry.h"
#include "score/undo_snapshot.h"
#include "windows/settings/preferences_file.h"

namespace vellora {

namespace {

// A table beside the program that is missing or short leaves entries empty; the user is told which
// table and what it means, and start-up goes on.
void read_data_table(Application& app, const std::function<void()>& read, const std::string& consequence) {
  try {
    read();
  } catch (const Failure& failure) {
    std::string what = utf8_to_cp1252(failure.detail());
    if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
    app.SplashVel.Hide_Splash();
    app.dialogs.message_box(what + ".\r" + consequence, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                            ui::kAppTitle);
  }
}

bool ends_with_any_case(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

// The file named on the command line: a score file is opened, a NIFF file imported; the path is
// taken whole, as the program was given it.
void open_command_line_file(Application& app) {
  const std::string& path = app.main_frame.Command_Line;
  if (path.empty()) return;
  app.SplashVel.Hide_Splash();
  if (ends_with_any_case(path, ".vel")) {
    app.main_frame.Load_Score_File();
  } else if (ends_with_any_case(path, ".nif")) {
    app.main_frame.MDIForm_Niff_Click();
  } else {
    app.dialogs.message_box(
        "Vellora cannot open " + utf8_to_cp1252(path) +
            "\rA score file (.vel) or a NIFF file (.nif) can be named when Vellora starts.",
        ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
    app.main_frame.Command_Line.clear();
  }
}

// The splash window, the program's arguments and fonts, and the notation window's music font.
void show_splash_and_load_fonts(Application& app, FailureScope& scope) {
  MainFrame& frame = app.main_frame;
  scope.step([&] {
    app.SplashVel.load();
    app.SplashVel.show();
  });
  // The arguments as the program was started with them: one argument is one path, whole.
  scope.step([&] {
    frame.Command_Line.clear();
    for (const std::string& argument : app.arguments)
      frame.Command_Line += (frame.Command_Line.empty() ? "" : " ") + argument;
  });
  scope.step([&] {
    app.platform.fonts.add_font((app.files.fonts / kMusicFontFile).string());
    app.platform.fonts.add_font((app.files.fonts / kBrailleFontFile).string());
  });
  scope.step([&] {
    ui::FontSpec font = app.notation_window.stave_views(0).font();
    font.name = "Vellora";
    app.notation_window.stave_views(0).set_font(font);
    app.notation_window.stave_views(0).graphics().Font.name = font.name;
    frame.file_dialog.initial_dir = app.settings.Program_Folder.string();
  });
}

// The preferences, which make the empty score; the program folder gets its files first.
void read_start_preferences(Application& app, FailureScope& scope) {
  scope.step([&] {
    seed_program_folder(app.settings.Program_Folder, app.files.data);
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    app.settings_dialog.hide();
  });
  scope.step([&] { app.settings_dialog.tempo_box.set_text(std::to_string(app.settings.Score_Tempo)); });
  scope.step([&] { app.pitch.Key_Letters = PitchTables::built_in_key_letters(); });
  scope.step([&] {
    app.main_frame.quantise_indicator.set_font({"Vellora", 32});
    app.main_frame.quantise_indicator.set_caption("Q");
  });
}

// The windows: the stave views, the notation window over the document area, the braille hidden.
void show_start_windows(Application& app, FailureScope& scope) {
  scope.step([&] { app.window_ports.Size_Table(); });
  scope.step([&] { app.edit_ports.Notation_DefineStaves(); });
  scope.step([&] { app.edit_ports.Set_Pic_Height(); });
  // The empty first page shows at once, not only when a stave picture first takes the focus.
  scope.step([&] { app.edit_ports.redraw_page(); });
  scope.step([&] {
    app.notation_window.show();
    app.main_frame.arrange(ui::Arrangement::TileHorizontal);
    app.braille_window.hide();
    app.main_frame.set_enabled(true);
  });
}

}  // namespace

void Set_Start_Tools(Application& app) {
  ToolState& tool = app.tool;
  tool = ToolState{};
  tool.Tool_State = EventKind::Note;
  tool.Duration_Code = 10;
  tool.Tool2_Key = "Crot";
  tool.Edit_Mode = EditMode::ModeNone;
  tool.Current_Part = 0;
  tool.Highlight_Colour = 10;
  tool.Quantise = 8;
  app.main_frame.edit_action_bar.release_all();
  app.main_frame.palette_bar.set_down(3, true);
}

void MDIForm_Load(Application& app) {
  FailureScope scope("MDIForm_Load");
  start_up_before_preferences(app, scope);
  start_up_from_preferences(app, scope);
}

void start_up_before_preferences(Application& app, FailureScope& scope) {
  MainFrame& frame = app.main_frame;
  show_splash_and_load_fonts(app, scope);
  read_data_table(
      app, [&] { read_note_name_file(app.pitch, app.files.data / kNoteNameFile); },
      "Notes whose names the table lacks cannot be named or spelled.");
  read_data_table(
      app, [&] { read_six_key_table(app.files.data / BrailleKeyFile, app.six_key); },
      "Six-key entry cannot type the braille characters the table lacks.");

  // The editing state and the tools at their start.
  scope.step([&] {
    set_start_editing_state(app.score, app.reg, app.settings, app.rhythm);
    Set_Start_Tools(app);
  });
  scope.step([&] {
    frame.tuplet_button.set_caption(std::string(44, ' ') + "1:1");
    app.title_page_window.title_box.set_sel_alignment(ui::Alignment::Centre);
    app.settings_dialog.Staves_Change_Armed = true;
    if (ui::MenuItem* paste = frame.find_menu("Paste")) paste->set_enabled(false);
  });
}

void start_up_from_preferences(Application& app, FailureScope& scope) {
  MainFrame& frame = app.main_frame;
  read_start_preferences(app, scope);
  scope.step([&] { fill_start_bar_records(app.score, app.reg, app.layout, app.settings); });
  scope.step([&] { Notation_Get_BarOs(app.model_context(), 1, 1); });
  show_start_windows(app, scope);

  // The MIDI output devices are listed and opened once the window is on the screen
  // (finish_start_up): until then the port is closed and its button says so.
  scope.step([&] {
    frame.find_menu("SixK")->set_checked(true);
    app.six_key.SixKeyOn = true;
  });
  scope.step([&] { app.Build_Braille_Page_Lyrics(); });
  scope.step([&] {
    app.braille_window.braille_box.set_text({});
    app.braille_window.keep_as_made();
  });
  app.reg.Score_Changed = false;
  app.reg.Braille_Changed = false;

  scope.step([&] {
    frame.splash_timer.set_enabled(true);
    if (app.SplashVel.visible()) {
      app.SplashVel.activate();
      app.SplashVel.title_picture.set_focus();
    }
  });
  scope.step([&] {
    app.braille_window.set_caption("Braille - Untitled");
    app.notation_window.set_caption("Notation - Untitled");
  });
  scope.step([&] { Notation_Save_Undo(app.score, app.reg); });

  if (scope.pending()) {
    app.SplashVel.Hide_Splash();
    ui::report_failures(app.dialogs, scope);
  }
}

void finish_start_up(Application& app) {
  FailureScope scope("MDIForm_Load");
  // Asking the print service for its printers loads its libraries and waits on its answer.
  scope.step([&] { choose_printer_and_embosser(app); });
  scope.step([&] {
    choose_midi_device(app);
    if (app.settings.devices.Midi_Out) app.edit_ports.Midi_Open();
  });
  if (scope.pending()) {
    app.SplashVel.Hide_Splash();
    ui::report_failures(app.dialogs, scope);
  }
  scope.step([&] { open_command_line_file(app); });
  ui::report_failures(app.dialogs, scope);
}

}  // namespace vellora
