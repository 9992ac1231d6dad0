/*
 * Builds file dialog requests from a remembered file name and folder and passes them to the
 * DialogService. Showing a dialog leaves both remembered values alone; among these methods only
 * choose_to_open changes them. A chosen path goes straight back to the caller, and nothing here
 * opens or writes the file.
 */
#include "ui/common_dialog.h"

#include <filesystem>
#include <system_error>

namespace vellora::ui {

FileDialogRequest CommonDialog::request(const std::string& title, const std::string& filter) const {
  FileDialogRequest r;
  r.title = title;
  r.filter = filter;
  r.initial_dir = initial_dir;
  r.file_name = file_name;
  return r;
}

std::optional<std::string> CommonDialog::show_open(DialogService& dialogs, const std::string& title,
                                                   const std::string& filter) const {
  return dialogs.open_file(request(title, filter));
}

std::optional<std::string> CommonDialog::show_save(DialogService& dialogs, const std::string& title,
                                                   const std::string& filter) const {
  FileDialogRequest r = request(title, filter);
  // A request asks before replacing by default. Left on, it would put the same question to the
  // user twice, here and in may_replace_file.
  r.confirm_overwrite = false;
  return dialogs.save_file(r);
}

std::optional<std::string> CommonDialog::choose_to_open(DialogService& dialogs, const std::string& title,
                                                        const std::string& filter) {
  // Cleared before show_open, which copies the name into its request.
  file_name.clear();
  std::optional<std::string> chosen = show_open(dialogs, title, filter);
  if (chosen && !chosen->empty()) initial_dir = folder_of(*chosen);
  return chosen;
}

bool may_replace_file(DialogService& dialogs, const std::string& path, const std::string& title) {
  std::error_code exists_error;
  return !std::filesystem::exists(path, exists_error) ||
         dialogs.message_box("File Exists!  Replace?", MsgButtons::YesNo, MsgIcon::Exclamation, title) ==
             MsgAnswer::Yes;
}

std::string folder_of(const std::string& path) {
  // The slash stays with the folder: "/music/a.vel" gives "/music/", and "a.vel" gives an empty
  // string.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace vellora::ui
