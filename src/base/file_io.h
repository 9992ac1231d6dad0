#pragma once
// Whole-file replacing: a save writes a temporary file beside the target and renames it into
// place, so a failure mid-way leaves the old file as it was. (Reading is base/file_bytes.h.)

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vellora {

// Creates or replaces the file with these bytes; failure 75 (path/file access error) when the
// temporary file cannot be written or renamed, and the target is then untouched.
void write_file_replacing(const std::filesystem::path& path, const std::string& bytes);

// Takes the bytes of a file as they are made, in order.
using FileBytesSink = std::function<void(std::string_view)>;

// The same for a file made piece by piece, so that a large file is never held whole: `make`
// hands its bytes to the sink. When `make` throws, the temporary file goes, the target is
// untouched and the exception passes on.
void write_file_replacing(const std::filesystem::path& path, const std::function<void(const FileBytesSink&)>& make);

}  // namespace vellora
