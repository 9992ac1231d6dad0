#include "scorefile/save_score_file.h"

#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <string>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/file_io.h"
#include "base/leading_number.h"
#include "score/title_text.h"
#include "scorefile/score_file.h"
#include "scorefile/score_file_context.h"
#include "scorefile/score_file_items.h"
#include "scorefile/score_file_limits.h"

namespace vellora {

namespace {

bool has_extension(const std::string& path) { return std::filesystem::path(path).has_extension(); }

// Why a save failed: the cause the file system gave, or what the writing of the score met.
std::string save_failure_text(const Failure& failure) {
  if (failure.number() == kFailurePathAccess) return utf8_to_cp1252(failure.detail());
  return "The score could not be written (" + utf8_to_cp1252(failure.detail()) + ")";
}

}  // namespace

ScoreFileSettings score_file_settings(const ScoreFileContext& ctx) {
  const ScoreDocument& doc = ctx.doc;
  ScoreFileSettings s;
  s.Score_Tempo = ctx.settings.Score_Tempo;
  s.Interval_Direction = ctx.settings.Interval_Direction;
  for (int stave = 0; stave < ctx.score.Staves_Per_System; ++stave) {
    s.voices.push_back(
        {doc.Stave_Table(stave, StaveColumn::Program), doc.Stave_Table(stave, StaveColumn::Channel)});
    s.stave_names.push_back(stave < std::ssize(doc.Stave_Names) ? doc.Stave_Names[stave] : std::string());
  }
  s.title_rtf = title_rtf(doc.Title);
  s.first_bar_number = leading_number(doc.First_Bar_Number);
  return s;
}

bool Save_Score_File(const ScoreFileContext& ctx) {
  // A file the program could not load again is never written: the user keeps what is on disk and
  // learns why.
  if (const std::optional<std::string> refusal = score_file_refusal(ctx.score)) {
    ctx.dialogs.message_box("Unable to save the score.\r" + *refusal + "\rNo file was changed.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    return false;
  }
  ui::CommonDialog& dialog = ctx.file_dialog;
  std::string& path = ctx.doc.File_Path;
  if (has_extension(path)) {
    path = std::filesystem::path(path).replace_extension(".vel").string();
    dialog.file_name = path;
  } else if (path.empty()) {
    // A score from no file (File New) is offered no other file's name to be saved over.
    dialog.file_name.clear();
  }
  const std::optional<std::string> chosen =
      dialog.show_save(ctx.dialogs, "Save Vellora File", "Vellora Files (*.vel)|*.vel");
  if (!chosen) return false;
  path = *chosen;
  if (path.empty()) return false;
  if (!has_extension(path)) path += ".vel";
  dialog.file_name = path;
  dialog.initial_dir = ui::folder_of(path);

  if (!ui::may_replace_file(ctx.dialogs, path, "Save VEL File")) return false;

  try {
    const ScoreFileSettings settings = score_file_settings(ctx);
    write_file_replacing(path,
                         [&](const FileBytesSink& sink) { write_score_file(ctx.score, settings, sink); });
  } catch (const Failure& failure) {
    ctx.dialogs.message_box("Unable to save the score as " + utf8_to_cp1252(path) + ".\r" +
                                save_failure_text(failure) + "; no file was changed.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    return false;
  } catch (const std::bad_alloc&) {
    ctx.dialogs.message_box("Unable to save the score as " + utf8_to_cp1252(path) +
                                ".\rThere is not enough memory; no file was changed.",
                            ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    return false;
  }
  // The lyrics are kept as the file has them: without double quotes.
  Table<std::string, 2>& lyrics = ctx.score.Lyric_Text;
  for (int stave = 0; stave <= lyrics.upper(0); ++stave)
    for (int bar = 0; bar <= lyrics.upper(1); ++bar)
      if (lyrics(stave, bar).find('"') != std::string::npos)
        lyrics(stave, bar) = without_quotes(lyrics(stave, bar));
  ctx.file_ports.set_notation_caption("Notation - " + utf8_to_cp1252(path));
  // The score on disk is the score in hand: nothing is left to save until the next change.
  ctx.reg.Score_Changed = false;
  return true;
}

}  // namespace vellora
