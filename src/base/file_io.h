#pragma once
// Whole-file replacing: a save writes a temporary file beside the target and renames it into
// place, so a failure mid-way leaves the old file as it was. (Reading is base/file_bytes.h.)

#include <filesystem>
#include <string>

namespace vellora {

// Creates or replaces the file with these bytes; failure 75 (path/file access error) when the
// temporary file cannot be written or renamed, and the target is then untouched.
void write_file_replacing(const std::filesystem::path& path, const std::string& bytes);

}  // namespace vellora
