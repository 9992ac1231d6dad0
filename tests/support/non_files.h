#pragma once
// Names a reader may be given that lead to no file it could read: a folder, a device that never
// ends (/dev/zero), a pipe no one writes to, and a sparse file of any size, which takes no room on
// the disk, so a test can offer a file larger than any reader takes without writing one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vellora::test {

struct NonFile {
  std::string what;  // for the test's trace
  std::filesystem::path path;
};

// A folder, a link to /dev/zero and a named pipe, each made in `folder` under a name with the
// given extension (".mid"), as a file of that kind would be named.
std::vector<NonFile> make_non_files(const std::filesystem::path& folder, const std::string& extension);

// A file of `size` bytes that begins with `header` and holds nothing else (a sparse file).
std::filesystem::path make_sparse_file(const std::filesystem::path& path, const std::string& header,
                                       std::uintmax_t size);

}  // namespace vellora::test
