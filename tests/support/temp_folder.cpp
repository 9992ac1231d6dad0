#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "base/file_bytes.h"

namespace vellora::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vellora-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::string file_bytes(const std::filesystem::path& path) {
  // As the program reads its files, in one piece: the fuzz sessions read whole score files after
  // every input, under the sanitizers, where a stream's buffers and locale cost more than the read.
  return read_file_text(path, {.max_bytes = std::uintmax_t{1} << 40}).text;
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace vellora::test
