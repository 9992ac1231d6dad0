#include "base/file_bytes.h"

#include <fstream>
#include <iterator>

#include "base/failure.h"

namespace vellora {

std::vector<uint8_t> read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(kFailureFileNotFound, "cannot open " + path);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) fail(kFailureFileNotFound, "cannot read " + path);
  return bytes;
}

}  // namespace vellora
