#include "scorefile/save_score_file.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "app/application.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/file_io.h"
#include "base/leading_number.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_items.h"

namespace vellora {

namespace {

bool has_extension(const std::string& path) { return std::filesystem::path(path).has_extension(); }

}  // namespace

ScoreFileSettings score_file_settings(const Application& app) {
  const SettingsDialog& f = app.Form3;
  ScoreFileSettings s;
  s.Score_Tempo = app.settings.Score_Tempo;
  s.Interval_Direction = app.settings.Interval_Direction;
  for (int stave = 0; stave < app.score.Staves_Per_System; ++stave) {
    s.voices.push_back(
        {f.Stave_Table(stave, StaveColumn::Program), f.Stave_Table(stave, StaveColumn::Channel)});
    s.stave_names.push_back(stave < f.Combo3.list_count() ? f.Combo3.list(stave) : std::string());
  }
  s.title_rtf = app.Form7.RichTextBox1.text_rtf();
  s.first_bar_number = leading_number(f.Text9.text());
  return s;
}

bool Save_Score_File(Application& app) {
  MainFrame& main = app.MDIForm1;
  std::string& path = main.File_Path;
  if (has_extension(path)) {
    path = std::filesystem::path(path).replace_extension(".vel").string();
    main.CommonDialog1.file_name = path;
  }
  const std::optional<std::string> chosen =
      main.CommonDialog1.show_save(app.dialogs, "Save Vellora File", "Vellora Files (*.vel)|*.vel");
  if (!chosen) return false;
  path = *chosen;
  if (path.empty()) return false;
  if (!has_extension(path)) path += ".vel";
  main.CommonDialog1.file_name = path;
  main.CommonDialog1.initial_dir = ui::folder_of(path);

  std::error_code ec;
  if (std::filesystem::exists(path, ec) &&
      app.dialogs.message_box("File Exists!  Replace?", ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                              "Save VEL File") != ui::MsgAnswer::Yes)
    return false;

  try {
    write_file_replacing(path, write_score_file(app.score, score_file_settings(app)));
  } catch (const Failure&) {
    app.dialogs.message_box("Unable to save the score as " + utf8_to_cp1252(path) +
                                ".\rThe folder may be read-only or the disk full; no file was changed.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    return false;
  } catch (const std::bad_alloc&) {
    app.dialogs.message_box("Unable to save the score as " + utf8_to_cp1252(path) +
                                ".\rThere is not enough memory; no file was changed.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    return false;
  }
  // The lyrics are kept as the file has them: without double quotes.
  Table<std::string, 2>& lyrics = app.score.Lyric_Text;
  for (int stave = 0; stave <= lyrics.upper(0); ++stave)
    for (int bar = 0; bar <= lyrics.upper(1); ++bar)
      if (lyrics(stave, bar).find('"') != std::string::npos)
        lyrics(stave, bar) = without_quotes(lyrics(stave, bar));
  app.Form1.set_caption("Notation - " + utf8_to_cp1252(path));
  return true;
}

}  // namespace vellora
