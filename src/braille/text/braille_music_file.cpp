#include "braille/text/braille_music_file.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "app/application.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/file_io.h"

namespace vellora {

namespace {

constexpr const char* kBrailleExtension = ".brm";

size_t file_name_start(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

// Position of the dot that starts the file name's extension, or npos.
size_t extension_dot(const std::string& path) {
  const size_t name = file_name_start(path);
  const size_t dot = path.rfind('.');
  return dot == std::string::npos || dot <= name ? std::string::npos : dot;
}

std::string folder_of(const std::string& path) { return path.substr(0, file_name_start(path)); }

void show_braille_file(Application& app) {
  app.Form2.set_caption("Braille - " + utf8_to_cp1252(app.MDIForm1.File_Path));
}

void report_file_problem(Application& app, const std::string& what) {
  app.dialogs.message_box(what + "\r\n" + utf8_to_cp1252(app.MDIForm1.File_Path), ui::MsgButtons::Ok,
                          ui::MsgIcon::Exclamation, ui::kAppTitle);
}

}  // namespace

std::string proposed_braille_name(const std::string& path) {
  const size_t dot = extension_dot(path);
  if (dot == std::string::npos) return path;
  return path.substr(0, dot) + kBrailleExtension;
}

std::string braille_text_from_file(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    text.push_back(bytes[i]);
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) text.push_back('\n');
  }
  return text;
}

bool Save_Braille_File(Application& app) {
  MainFrame& frame = app.MDIForm1;
  ui::CommonDialog& dialog = frame.CommonDialog1;
  frame.File_Path = proposed_braille_name(frame.File_Path);
  if (extension_dot(frame.File_Path) != std::string::npos) dialog.file_name = frame.File_Path;
  // The command asks its own replace question.
  const std::optional<std::string> chosen =
      dialog.show_save(app.dialogs, "Save Braille Music File", "BrailleMusic Files (*.brm)|*.brm");
  if (!chosen) return false;
  frame.File_Path = *chosen;
  if (frame.File_Path.empty()) return false;
  if (extension_dot(frame.File_Path) == std::string::npos) frame.File_Path += kBrailleExtension;
  dialog.file_name = frame.File_Path;
  dialog.initial_dir = folder_of(frame.File_Path);
  std::error_code exists_error;
  if (std::filesystem::exists(frame.File_Path, exists_error) &&
      app.dialogs.message_box("File Exists!  Replace?", ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation,
                              "Save BRM File") != ui::MsgAnswer::Yes)
    return false;
  try {
    write_file_replacing(frame.File_Path, app.Form2.Text1.text());
  } catch (const std::exception&) {
    report_file_problem(app, "The braille music file could not be written:");
    return false;
  }
  show_braille_file(app);
  app.reg.Braille_Changed = false;
  return true;
}

void Load_Braille_File(Application& app) {
  MainFrame& frame = app.MDIForm1;
  ui::CommonDialog& dialog = frame.CommonDialog1;
  app.requests.Midi_Midi_Off();
  frame.File_Path = proposed_braille_name(frame.File_Path);
  dialog.file_name.clear();
  const std::optional<std::string> chosen =
      dialog.show_open(app.dialogs, "Load Braille Music File", "Braille Music Files (*.brm)|*.brm");
  if (!chosen || chosen->empty()) {
    if (chosen) frame.File_Path.clear();
    app.requests.Midi_Midi_On();
    return;
  }
  frame.File_Path = *chosen;
  dialog.file_name = frame.File_Path;
  dialog.initial_dir = folder_of(frame.File_Path);
  std::string bytes;
  try {
    bytes = read_whole_file(frame.File_Path);
  } catch (const std::exception&) {
    report_file_problem(app, "The braille music file could not be read:");
    app.requests.Midi_Midi_On();
    return;
  }
  app.Form2.Text1.set_text(braille_text_from_file(bytes));
  app.requests.Midi_Midi_On();
  app.reg.Braille_Changed = false;
  show_braille_file(app);
}

}  // namespace vellora
