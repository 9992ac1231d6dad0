#pragma once
// The whole content of a file read from outside (MIDI, NIFF, score, braille, preferences), as
// bytes. What is plainly not a file of the reader's kind is refused before its content is read: a
// folder, a device, a pipe or a socket; a file whose first bytes are not those of its kind; a file
// larger than anything the reader could take. So a name that leads to /dev/zero, or a film of a
// gigabyte given a score's name, is refused at once, in words, and costs no memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellora {

// Why a file was not read.
enum class FileRefusal {
  None,
  CannotOpen,   // missing, or not readable by the user
  Folder,       // a folder
  NotAFile,     // a device, a pipe or a socket
  NotThisKind,  // its first bytes are not those of the reader's files
  TooLarge,     // larger than the reader's largest file
  CannotRead,   // the reading itself failed
};

// What a reader takes: at most max_bytes, and, when header_fits is given, a file whose first
// header_bytes bytes (all of them, in a shorter file) it accepts.
struct FileExpectation {
  std::uintmax_t max_bytes = 0;
  std::size_t header_bytes = 0;
  bool (*header_fits)(std::string_view header) = nullptr;
};

struct FileBytes {
  FileRefusal refusal = FileRefusal::None;
  std::vector<uint8_t> bytes;  // the whole file when refusal is None
};

struct FileText {
  FileRefusal refusal = FileRefusal::None;
  std::string text;  // the whole file when refusal is None
};

// Reads the file at path (file-system encoding) whole when it is what `expect` takes. A file that
// grows past max_bytes while it is read is refused as too large.
FileBytes read_file_bytes(const std::filesystem::path& path, const FileExpectation& expect);
FileText read_file_text(const std::filesystem::path& path, const FileExpectation& expect);

// The refusal in a sentence for a message box, saying what the file is; empty for None and for
// NotThisKind, which each reader words itself.
std::string file_refusal_text(FileRefusal refusal);

}  // namespace vellora
