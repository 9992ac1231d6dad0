/*
 * Picks the user's writable folder from the environment, then creates it and seeds it with the
 * preferences file and the styles of kStyles, one file at a time.
 */
#include "config/program_folder.h"

#include <cstdlib>
#include <system_error>

#include "base/failure.h"
#include "config/build_folders.h"
#include "config/style_files.h"

namespace vellora {

std::filesystem::path default_program_folder() {
  // An empty VELLORA_HOME counts as unset.
  if (const char* home = std::getenv("VELLORA_HOME"); home != nullptr && *home != '\0') return home;
  const char* user_home = std::getenv("HOME");
  // Without HOME the folder falls under the working directory.
  std::filesystem::path base = user_home != nullptr ? user_home : ".";
  return base / ".local" / "share" / "vellora";
}

std::filesystem::path installed_data_folder() { return vellora::source_data_folder(); }

void seed_program_folder(const std::filesystem::path& folder, const std::filesystem::path& data) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder itself decides, not ec, so one that already exists passes.
  if (!std::filesystem::is_directory(folder, ec))
    fail(kFailurePathAccess, "program folder cannot be created");
  // Errors go to ec instead of being thrown: a file that cannot be copied is passed over and the
  // next is still tried.
  auto seed = [&](const std::string& name) {
    if (std::filesystem::exists(folder / name, ec) || !std::filesystem::is_regular_file(data / name, ec))
      return;
    std::filesystem::copy_file(data / name, folder / name, ec);
    // The copy is the user's to change, whatever the mode of the installed file: a save refuses a
    // read-only file.
    if (!ec)
      std::filesystem::permissions(folder / name, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ec);
  };
  seed(kPreferencesFile);
  for (const StyleInfo& style : kStyles) seed(style.file);
}

}  // namespace vellora
