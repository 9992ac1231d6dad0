#include "ui/common_dialog.h"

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
  r.confirm_overwrite = false;
  return dialogs.save_file(r);
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace vellora::ui
