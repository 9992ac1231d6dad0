#include "braille/text/braille_music_file.h"

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/file_bytes.h"
#include "base/file_io.h"
#include "braille/text/braille_file_context.h"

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

void show_braille_file(const BrailleFileContext& ctx) {
  ctx.ports.set_braille_caption("Braille - " + utf8_to_cp1252(ctx.doc.File_Path));
}

// What went wrong, the file's path, and below it why, when that is known.
void report_file_problem(const BrailleFileContext& ctx, const std::string& what, const std::string& path,
                         const std::string& why = {}) {
  ctx.dialogs.message_box(what + "\r\n" + utf8_to_cp1252(path) + (why.empty() ? "" : "\r\n" + why),
                          ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
}

// What the braille window holds besides braille ASCII: the page-end mark that closes every braille
// page and the form feed an embosser's file ends its pages with.
constexpr unsigned char kPageEndMark = 1;
constexpr unsigned char kFormFeed = 12;

bool braille_file_byte(unsigned char byte) {
  return (byte >= 32 && byte != 127) || byte == '\r' || byte == '\n' || byte == kPageEndMark ||
         byte == kFormFeed;
}

// Why a file's bytes are not shown: the reading refused it, or it holds a byte that is no braille.
// Nothing for a file to show.
std::optional<std::string> refusal_of(const FileText& file) {
  // The limit is the window's, not the memory's: the words say where it lies.
  if (file.refusal == FileRefusal::TooLarge)
    return "The file is larger than " + std::to_string(kMaxBrailleFileBytes >> 20) +
           " MB, the largest braille music file the program loads.";
  if (file.refusal != FileRefusal::None) return file_refusal_text(file.refusal);
  const std::optional<ForeignBrailleByte> foreign = first_foreign_braille_byte(file.text);
  if (!foreign) return std::nullopt;
  return "character " + std::to_string(foreign->character) + " of line " + std::to_string(foreign->line) +
         " is not braille (code " + std::to_string(foreign->byte) + ").";
}

}  // namespace

std::string proposed_braille_name(const std::string& path) {
  const size_t dot = extension_dot(path);
  if (dot == std::string::npos) return path;
  return path.substr(0, dot) + kBrailleExtension;
}

std::optional<ForeignBrailleByte> first_foreign_braille_byte(std::string_view bytes) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!braille_file_byte(byte)) return ForeignBrailleByte{line, i - line_start + 1, byte};
    if (byte == '\n' || (byte == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
      line_start = i + 1;
    }
  }
  return std::nullopt;
}

std::string braille_text_from_file(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      text.push_back(bytes[i]);
      continue;
    }
    // CR LF is one line end, and so is a CR or a LF alone.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    text += "\r\n";
  }
  return text;
}

bool Save_Braille_File(const BrailleFileContext& ctx) {
  std::string& path = ctx.doc.File_Path;
  ui::CommonDialog& dialog = ctx.file_dialog;
  path = proposed_braille_name(path);
  if (extension_dot(path) != std::string::npos) dialog.file_name = path;
  // The braille of a score from no file (File New) is offered no other file's name to be saved over.
  if (path.empty()) dialog.file_name.clear();
  // The command asks its own replace question.
  const std::optional<std::string> chosen =
      dialog.show_save(ctx.dialogs, "Save Braille Music File", "BrailleMusic Files (*.brm)|*.brm");
  if (!chosen) return false;
  path = *chosen;
  if (path.empty()) return false;
  if (extension_dot(path) == std::string::npos) path += kBrailleExtension;
  dialog.file_name = path;
  dialog.initial_dir = folder_of(path);
  if (!ui::may_replace_file(ctx.dialogs, path, "Save BRM File")) return false;
  try {
    write_file_replacing(path, ctx.braille.text);
  } catch (const Failure& failure) {
    report_file_problem(ctx, "The braille music file could not be written:", path,
                        utf8_to_cp1252(failure.detail()) + ".");
    return false;
  } catch (const std::bad_alloc&) {
    report_file_problem(ctx, "The braille music file could not be written:", path,
                        "There is not enough memory.");
    return false;
  } catch (const std::exception&) {
    report_file_problem(ctx, "The braille music file could not be written:", path);
    return false;
  }
  show_braille_file(ctx);
  // The text now in the file is the braille as made: only what is typed after it is unsaved.
  ctx.ports.keep_braille_as_made();
  ctx.reg.Braille_Changed = false;
  return true;
}

void Load_Braille_File(const BrailleFileContext& ctx) {
  std::string& path = ctx.doc.File_Path;
  ui::CommonDialog& dialog = ctx.file_dialog;
  if (!ctx.ports.ask_to_save_edited_braille()) return;
  ctx.edit_ports.Midi_Midi_Off();
  // A file refused leaves the open file's name as it was: a later Save never proposes the file that
  // was refused.
  const std::string open_path = path;
  const std::string open_file_name = dialog.file_name;
  path = proposed_braille_name(path);
  dialog.file_name.clear();
  const std::optional<std::string> chosen =
      dialog.show_open(ctx.dialogs, "Load Braille Music File", "Braille Music Files (*.brm)|*.brm");
  if (!chosen || chosen->empty()) {
    if (chosen) path.clear();
    ctx.edit_ports.Midi_Midi_On();
    return;
  }
  dialog.initial_dir = folder_of(*chosen);
  const auto refuse = [&](const std::string& why) {
    path = open_path;
    dialog.file_name = open_file_name;
    report_file_problem(ctx, why, *chosen);
    ctx.edit_ports.Midi_Midi_On();
  };
  const FileText file = read_file_text(*chosen, {.max_bytes = kMaxBrailleFileBytes});
  if (const std::optional<std::string> refusal = refusal_of(file))
    return refuse("The braille music file could not be read: " + *refusal);
  try {
    ctx.ports.show_braille_text(braille_text_from_file(file.text));
  } catch (const std::bad_alloc&) {
    return refuse("The braille music file is too large to show: there is not enough memory.");
  }
  path = *chosen;
  dialog.file_name = path;
  ctx.ports.keep_braille_as_made();
  ctx.edit_ports.Midi_Midi_On();
  ctx.reg.Braille_Changed = false;
  show_braille_file(ctx);
}

}  // namespace vellora
