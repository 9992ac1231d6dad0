#include "scorefile/load_score_file.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "windows/save_question.h"
#include "base/cp1252.h"
#include "base/failure_scope.h"
#include "base/file_io.h"
#include "base/number_text.h"
#include "rhythm/auto_beam.h"
#include "editing/tie_slur_tool.h"
#include "score/bar_ordering.h"
#include "scorefile/busy_pointer.h"
#include "scorefile/older_versions.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_items.h"

namespace vellora {

namespace {

// A number as the boxes show it after a load: non-negative numbers with a blank in front.
std::string with_sign_blank(long long value) { return (value >= 0 ? " " : "") + std::to_string(value); }

// The file read whole and checked, or nothing after the message that says why not.
std::optional<ScoreFileContents> read_checked(Application& app, const std::string& path) {
  std::string reason;
  try {
    return read_score_file(read_whole_file(path));
  } catch (const ScoreFileError& error) {
    reason = error.what();
  } catch (const Failure&) {
    reason = "The file cannot be opened.";
  } catch (const std::bad_alloc&) {
    reason = "The score it describes is too large to load.";
  }
  app.dialogs.message_box("Unable to load the score file " + utf8_to_cp1252(path) + ".\r" + reason +
                              "\rThe score that is open has not been changed.",
                          ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
  return std::nullopt;
}

// Puts the score and the settings that travel with it in place of the open ones.
void take_in(Application& app, ScoreFileContents& file) {
  SettingsDialog& f = app.Form3;
  const ScoreFileSettings& s = file.settings;
  const int staves = file.score.Staves_Per_System;
  // The settings dialog's time entry of its selected stave loses its beats; the dialog takes the
  // score's signatures again when it opens.
  f.Text5.set_text("");
  // Staves without voices in the file take none of the open score's.
  for (int stave = 0; stave < std::max<int>(app.score.Staves_Per_System, staves); ++stave) {
    const StaveVoice voice = stave < staves ? s.voices.at(stave) : StaveVoice{};
    f.Stave_Table(stave, StaveColumn::Program) = voice.Program;
    f.Stave_Table(stave, StaveColumn::Channel) = voice.Channel;
  }
  // The notation clipboard is not the score's: it stays.
  file.score.Copy_Buffer = std::move(app.score.Copy_Buffer);
  app.score = std::move(file.score);
  forget_pending_slur(app);
  app.settings.Score_Tempo = s.Score_Tempo;
  app.settings.Interval_Direction = s.Interval_Direction;
  f.Text2.set_text(with_sign_blank(staves));
  f.Combo3.clear();
  for (const std::string& name : s.stave_names) f.Combo3.add_item(name);
  ui::RichTextBox& title = app.Form7.RichTextBox1;
  title.set_text("");
  if (!s.title_rtf.empty()) title.set_text_rtf(s.title_rtf);
  if (file.has_first_bar_number) f.Text9.set_text(number_text(s.first_bar_number));
}

void cursor_to_start(Registers& reg) {
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 1;
  reg.Cursor_Beat = 1;
  reg.Cursor_Tick = 0;
}

// Every bar in order (and beamed), the views and the first page, for the score just taken in.
void rebuild_views(Application& app, const ScoreFileContents& file, FailureScope& scope) {
  ScoreTables& score = app.score;
  Registers& reg = app.reg;
  LayoutRegisters& layout = app.layout;
  scope.step([&] {
    const ScoreEvent& header = score.stave_header(0, 0);
    const int32_t word = header.Ticks;
    layout.Time_Sig_Num = static_cast<int16_t>(word == CommonTime ? 4 : word == AllaBreve ? 2 : word & 255);
    layout.Time_Sig_Den = static_cast<int16_t>(word == CommonTime ? 4 : word == AllaBreve ? 2 : word / 256);
    reg.Key_Sig = header.Beat;
  });
  app.MDIForm1.Text1.set_text(with_sign_blank(app.settings.Score_Tempo));
  scope.step([&] { app.requests.Unload_Stave_Views(); });
  scope.step([&] { app.requests.Notation_DefineStaves(); });
  const int bars = score.Bars_Per_Page();
  for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
    for (reg.Draw_Stave = 0; reg.Draw_Stave < score.Staves_Per_System; ++reg.Draw_Stave)
      for (reg.Draw_Bar = 1; reg.Draw_Bar <= bars; ++reg.Draw_Bar)
        Notation_ReOrder(app, reg.Draw_Stave, reg.Draw_Bar);
  // Each bar is beamed by its own time signature.
  if (app.settings.Auto_Beam) {
    for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
      for (reg.Current_Stave = 0; reg.Current_Stave < score.Staves_Per_System; ++reg.Current_Stave)
        for (reg.Current_Bar = 1; reg.Current_Bar <= bars; ++reg.Current_Bar) auto_beam_bar(app);
  }
  cursor_to_start(reg);
  scope.step([&] { app.requests.Set_Pic_Height(); });
  if (file.version < kFirstTypeLinksBefore) convert_first_type_links(app);
  if (file.rebuild) scope.step([&] { app.requests.Rebuild_All_Staves(); });
  scope.step([&] { app.requests.Midi_Open(); });
  cursor_to_start(reg);
  app.Form1.request_page_redraw();
}

}  // namespace

bool load_score_from(Application& app, const std::string& path) {
  show_busy_pointer(app, ui::MousePointer::Hourglass);
  std::optional<ScoreFileContents> file = read_checked(app, path);
  if (!file) {
    show_busy_pointer(app, ui::MousePointer::Default);
    skip_failure([&] { app.requests.Midi_Open(); });
    return false;
  }
  take_in(app, *file);
  app.MDIForm1.File_Path = path;
  FailureScope scope("Load_Score_File");
  rebuild_views(app, *file, scope);
  app.Form1.set_caption("Notation - " + utf8_to_cp1252(path));
  show_busy_pointer(app, ui::MousePointer::Default);
  ui::report_failures(app.dialogs, scope);
  return true;
}

void Load_Score_File(Application& app) {
  MainFrame& main = app.MDIForm1;
  if (!main.Command_Line.empty()) {
    std::string path = main.Command_Line;
    main.Command_Line.clear();
    // The path stands in double quotes.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    skip_failure([&] { app.requests.Midi_Close(); });
    load_score_from(app, path);
    return;
  }

  if (app.reg.Score_Changed && !ask_to_save_current_work(app)) return;
  skip_failure([&] { app.requests.Midi_Close(); });
  main.CommonDialog1.file_name.clear();
  const std::optional<std::string> chosen =
      main.CommonDialog1.show_open(app.dialogs, "Load Vellora File", "Vellora Files (*.vel)|*.vel");
  if (!chosen || chosen->empty()) {
    skip_failure([&] { app.requests.Midi_Open(); });
    return;
  }
  main.CommonDialog1.initial_dir = ui::folder_of(*chosen);
  main.Clear_Tools();
  main.Clear_Buttons();
  app.Form1.refresh();
  main.refresh();
  if (!load_score_from(app, *chosen)) return;
  // Loaded from the menu: nothing unsaved, and no translation after every edit until asked for.
  app.settings.Immediate_Translation = false;
  if (ui::MenuItem* item = main.find_menu("Imm_Trans")) item->set_checked(false);
  app.reg.Score_Changed = false;
}

}  // namespace vellora
