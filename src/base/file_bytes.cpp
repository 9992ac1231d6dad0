#include "base/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>

#include "base/failure.h"

namespace vellora {

std::vector<uint8_t> read_file_bytes(const std::string& path) {
  // A folder opens as a stream on Linux and fails only while it is read: refuse it first.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) fail(kFailureFileNotFound, "not a file: " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(kFailureFileNotFound, "cannot open " + path);
  try {
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) fail(kFailureFileNotFound, "cannot read " + path);
    return bytes;
  } catch (const std::ios_base::failure&) {
    fail(kFailureFileNotFound, "cannot read " + path);
  }
}

}  // namespace vellora
