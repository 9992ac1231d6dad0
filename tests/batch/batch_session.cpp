#include "batch/batch_session.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/application.h"
#include "base/failure.h"
#include "batch/score_text.h"
#include "config/build_folders.h"
#include "config/program_folder.h"
#include "editing/score_rebuild.h"
#include "niff/niff_import.h"
#include "platform/platform.h"
#include "print/sheet_printing.h"
#include "score/pitch_tables.h"
#include "scorefile/save_score_file.h"
#include "support/test_app.h"
#include "windows/settings/preferences_file.h"
#include "windows/settings/settings_dialog.h"

namespace vellora::batch {

BatchSession::BatchSession() : app_(std::make_unique<test::TestApp>()) {
  Application& app = app_->app;
  read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
  // The layout changes bars in place; the bars are kept as the translation made them first, as
  // the text write-bars gives, which takes far less room than a copy of the table beside a large
  // score.
  app.Build_Braille_Page_Lyrics = [this, layout = app.Build_Braille_Page_Lyrics.binding()] {
    translated_bars_.clear();
    if (keep_bars_) append_bar_braille(app_->app.score, app_->app.score.Braille_Bars, translated_bars_);
    translated_bars_.shrink_to_fit();
    layout();
  };
}

BatchSession::~BatchSession() = default;

bool BatchSession::run(const std::vector<std::string>& commands, std::ostream& out, std::ostream& errors) {
  for (size_t i = 0; i < commands.size(); ++i) {
    const std::string& command = commands[i];
    const bool takes_file = command == "open" || command == "save" || command == "write-bars" ||
                            command == "save-braille" || command == "print-pdf";
    if (takes_file && i + 1 >= commands.size()) {
      errors << command << ": a file name is missing\n";
      return false;
    }
    if (command == "midi-shortest" && i + 1 >= commands.size()) {
      errors << command << ": the notes per crotchet are missing\n";
      return false;
    }
    const size_t shown = app_->dialogs.messages().size();
    bool ok = true;
    if (command == "open") {
      ok = open(commands[++i], errors);
    } else if (command == "translate") {
      // As the user gives it: the Options menu's Translate.
      app_->app.main_frame.find_menu("Options")->find("Translate")->click();
    } else if (command == "save") {
      ok = save(commands[++i], errors);
    } else if (command == "write-bars") {
      ok = write_bars(commands[++i], out, errors);
    } else if (command == "save-braille") {
      ok = save_braille(commands[++i], errors);
    } else if (command == "beam") {
      Application& app = app_->app;
      app.settings.Auto_Beam = true;
      app.reg.Rebuild_First_Stave = 0;
      app.reg.Rebuild_Last_Stave = static_cast<int16_t>(app.score.Staves_Per_System - 1);
      Notation_Rebuild_Score(app.edit_context());
    } else if (command == "print-pdf") {
      ok = print_pdf(commands[++i], errors);
    } else if (command == "midi-shortest") {
      ok = choose_shortest_note(commands[++i], errors);
    } else {
      errors << "unknown command \"" << command << "\"\n";
      return false;
    }
    const std::vector<std::string> messages = app_->dialogs.messages();
    for (size_t m = shown; m < messages.size(); ++m) errors << "message: " << messages[m] << '\n';
    if (!ok) return false;
  }
  return true;
}

// As the user does it: the option of the MIDI tab's Shortest Note frame that shows the notes per
// crotchet given.
bool BatchSession::choose_shortest_note(const std::string& notes, std::ostream& errors) {
  SettingsDialog& settings = app_->app.settings_dialog;
  for (const auto& [option, per_crotchet] : {std::pair{&settings.shortest_quaver_option, "2"},
                                             {&settings.shortest_semiquaver_option, "4"},
                                             {&settings.shortest_demisemiquaver_option, "8"},
                                             {&settings.shortest_hemidemisemiquaver_option, "16"}}) {
    if (notes != per_crotchet) continue;
    option->click();
    return true;
  }
  errors << "midi-shortest: " << notes << " is not 2, 4, 8 or 16 notes per crotchet\n";
  return false;
}

bool BatchSession::open(const std::string& path, std::ostream& errors) {
  if (path.ends_with(".mid")) return import_midi(path, errors);
  if (path.ends_with(".vel")) return open_score_file(path, errors);
  if (path.ends_with(".nif")) {
    // As start-up does it for a NIFF file named on the command line.
    Application& app = app_->app;
    app.main_frame.File_Path = path;
    if (!NIFFRead_Import(app.niff_context())) {
      errors << path << ": not imported\n";
      return false;
    }
    return true;
  }
  if (!path.ends_with(".txt")) {
    errors << path << ": not a kind of file this driver opens\n";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    errors << path << ": cannot be read\n";
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  try {
    build_score_from_text(app_->app, text.str());
  } catch (const ScoreTextError& error) {
    errors << path << ": " << error.what() << '\n';
    return false;
  }
  return true;
}

// As the user does it: File > Load > Midi with the file given to the dialog.
bool BatchSession::import_midi(const std::string& path, std::ostream& errors) {
  Application& app = app_->app;
  // The preferences of an empty one-stave score.
  test::make_empty_score(app, 1, 20);
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  app.reg.Score_Changed = false;
  app_->dialogs.answer_file(path);
  app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
  if (app.main_frame.File_Path != path) {
    errors << path << ": the MIDI file was not imported\n";
    return false;
  }
  return true;
}

// As the user does it: File > Load > Vellora, the file dialog given the name. A refused file has
// had its message; the score that was open stays.
bool BatchSession::open_score_file(const std::string& path, std::ostream& errors) {
  Application& app = app_->app;
  // The score that is open is left unsaved, as the batch never saves unasked.
  if (app.reg.Score_Changed) app_->dialogs.answer_message(ui::MsgAnswer::No);
  app_->dialogs.answer_file(path);
  // Only a file taken whole names itself in File_Path; the run stops after a refused one, so the
  // name it had before does not matter.
  app.main_frame.File_Path.clear();
  app.main_frame.find_menu("VelloraLoad")->click();
  if (app.main_frame.File_Path != path) {
    errors << path << ": the score file was not loaded\n";
    return false;
  }
  return true;
}

// File > Save > Vellora with the name given to the file dialog; an existing file is replaced.
bool BatchSession::save(const std::string& path, std::ostream& errors) {
  app_->dialogs.answer_file(path);
  if (!Save_Score_File(app_->app.score_file_context())) {
    errors << path << ": the score was not saved\n";
    return false;
  }
  return true;
}

bool BatchSession::write_bars(const std::string& path, std::ostream& out, std::ostream& errors) {
  if (!keep_bars_) {
    errors << "write-bars: the bars of the translations are not kept in this session\n";
    return false;
  }
  // Before any translation every bar of the score is empty.
  std::string untranslated;
  if (translated_bars_.empty()) append_bar_braille(app_->app.score, {}, untranslated);
  const std::string& bars = translated_bars_.empty() ? untranslated : translated_bars_;
  if (path == "-") {
    out << bars;
    return true;
  }
  std::ofstream file(path, std::ios::binary);
  file << bars;
  if (!file) {
    errors << path << ": cannot be written\n";
    return false;
  }
  return true;
}

// As the user does it: the file dialog is given the name; an existing file is replaced (the
// question's first answer).
bool BatchSession::save_braille(const std::string& path, std::ostream& errors) {
  app_->dialogs.answer_file(path);
  app_->app.main_frame.find_menu("Save_Braille")->click();
  if (app_->app.reg.Braille_Changed) {
    errors << path << ": the braille was not saved\n";
    return false;
  }
  return true;
}

bool BatchSession::print_pdf(const std::string& path, std::ostream& errors) {
  if (!start_pdf_job_) {
    errors << "print-pdf: vellora-batch makes no PDF files; vellora-batch-print does\n";
    return false;
  }
  std::unique_ptr<platform::PrintJob> job;
  try {
    job = start_pdf_job_(path);
  } catch (const Failure& failure) {
    errors << path << ": " << failure.detail() << '\n';
    return false;
  }
  if (!job) {
    errors << path << ": the PDF file cannot be written\n";
    return false;
  }
  Application& app = app_->app;
  // The sheet has as many staff rows as the notation window has stave views for the score.
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  const int16_t page = app.reg.Current_Page;
  app.reg.Current_Page = 0;
  print_page_on(app.sheet_printing(), *job);
  app.reg.Current_Page = page;
  try {
    if (!job->end_document()) {
      errors << path << ": the PDF file was not finished\n";
      return false;
    }
  } catch (const Failure& failure) {
    errors << path << ": " << failure.detail() << '\n';
    return false;
  }
  return true;
}

void append_bar_braille(const ScoreTables& score, const Table<std::string, 3>& bars, std::string& out) {
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    out += "stave " + std::to_string(stave) + '\n';
    for (int page = 0; page <= score.Last_Page; ++page)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) {
        if (bars.contains(page, stave, bar)) out += bars(page, stave, bar);
        out += '\n';
      }
  }
}

}  // namespace vellora::batch
