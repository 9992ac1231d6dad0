#pragma once
// Whole-file reading and replacing. A file is read whole before anything uses it, and a save
// writes a temporary file beside the target and renames it into place, so a failure mid-way
// leaves the old file as it was.

#include <filesystem>
#include <string>

namespace vellora {

// The file's bytes as text (Windows-1252, as the program's own files are written); failure 53
// (file not found) when it cannot be opened or read.
std::string read_whole_file(const std::filesystem::path& path);

// Creates or replaces the file with these bytes; failure 75 (path/file access error) when the
// temporary file cannot be written or renamed, and the target is then untouched.
void write_file_replacing(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vellora
