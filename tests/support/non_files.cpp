/*
 * Makes awkward paths for readers under a folder that must already exist; a link or pipe name
 * already taken there throws.
 */
#include "support/non_files.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace vellora::test {

std::vector<NonFile> make_non_files(const std::filesystem::path& folder, const std::string& extension) {
  const std::filesystem::path folder_path = folder / ("folder" + extension);
  const std::filesystem::path device = folder / ("zero" + extension);
  const std::filesystem::path pipe = folder / ("pipe" + extension);
  std::filesystem::create_directory(folder_path);
  std::filesystem::create_symlink("/dev/zero", device);
  // mkfifo() reports failure by its return value, unlike the filesystem calls above, which throw.
  if (::mkfifo(pipe.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe in " + folder.string());
  return {{"a folder", folder_path}, {"a link to /dev/zero", device}, {"a named pipe", pipe}};
}

std::filesystem::path make_sparse_file(const std::filesystem::path& path, const std::string& header,
                                       std::uintmax_t size) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << header;
  }
  // The stream is closed by now, so the header is written before the file is stretched with zeros.
  std::filesystem::resize_file(path, size);
  return path;
}

}  // namespace vellora::test
