#pragma once
// Whole-file replacing: a save writes a new file beside the target, under a short hidden name of
// its own that no file held before, and renames it over the target. A failure mid-way leaves the
// old file as it was and no new file behind, and no other file of the folder is ever touched,
// whatever its name. (Reading is base/file_bytes.h.)

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vellora {

// Creates or replaces the file with these bytes. A file replaced keeps its permissions; a new
// one gets those the user's file creation mask gives. Failure 75 (path/file access error) when
// the file cannot be written in its place, its detail the cause in words (save_failure_cause);
// the target is then untouched.
void write_file_replacing(const std::filesystem::path& path, const std::string& bytes);

// Takes the bytes of a file as they are made, in order.
using FileBytesSink = std::function<void(std::string_view)>;

// The same for a file made piece by piece, so that a large file is never held whole: `make`
// hands its bytes to the sink. When `make` throws, the new file goes, the target is untouched
// and the exception passes on.
void write_file_replacing(const std::filesystem::path& path,
                          const std::function<void(const FileBytesSink&)>& make);

// Why a file could not be saved, as a sentence for the user without its full stop, from the
// error number the system gave ("The disk is full").
std::string save_failure_cause(int error_number);

}  // namespace vellora
