#pragma once
// The file dialog a window keeps for its file commands (file_dialog): the file name and the
// initial folder it last held stay set from one use to the next.

#include <optional>
#include <string>

#include "ui/dialog_service.h"

namespace vellora::ui {

struct CommonDialog {
  std::string file_name;
  std::string initial_dir;

  // The open or save dialog with this title and filter, showing file_name in initial_dir; the
  // chosen path, or nothing when cancelled. The save dialog does not ask before replacing a file:
  // the commands that save ask that themselves, through may_replace_file.
  std::optional<std::string> show_open(DialogService& dialogs, const std::string& title,
                                       const std::string& filter) const;
  std::optional<std::string> show_save(DialogService& dialogs, const std::string& title,
                                       const std::string& filter) const;

  // The open dialog for a fresh choice: no file name proposed; a file chosen (not cancelled, not
  // empty) makes its folder the one the next dialog opens in. The chosen path, as show_open.
  std::optional<std::string> choose_to_open(DialogService& dialogs, const std::string& title,
                                            const std::string& filter);

  bool operator==(const CommonDialog&) const = default;

 private:
  FileDialogRequest request(const std::string& title, const std::string& filter) const;
};

// Whether a save may write `path`: true when no file is there, or when the user answers Yes to
// replacing it in a box titled `title`.
bool may_replace_file(DialogService& dialogs, const std::string& path, const std::string& title);

// The folder part of a path, up to and including its last "/"; empty when it has none.
std::string folder_of(const std::string& path);

}  // namespace vellora::ui
