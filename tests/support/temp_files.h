#pragma once
// A test's own files: a fresh folder removed afterwards, and files read and written byte for byte.

#include <filesystem>
#include <string>

namespace vellora::test {

// A fresh empty folder, removed with its contents at the end.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

// Bytes of a file, and a file written with these bytes.
std::string file_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vellora::test
