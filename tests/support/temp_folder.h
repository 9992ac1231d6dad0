#pragma once
// A fresh empty folder for a test's files, removed with them at the end; the bytes of a file, and
// a file written with given bytes.

#include <filesystem>
#include <string>

namespace vellora::test {

struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

std::string file_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vellora::test
