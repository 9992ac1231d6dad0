#pragma once
// The content of a file read from outside (MIDI, NIFF, score, braille, preferences), as bytes: the
// whole file, the content its header states, or as much as its reader asks for, piece by piece;
// what follows a file's content is never read. What is plainly not a file of the reader's kind is
// refused before its content is read: a folder, a device, a pipe or a socket; a file whose first
// bytes are not those of its kind; a file larger than anything the reader could take. So a name
// that leads to /dev/zero, or a film of a gigabyte given a score's name, is refused at once, in
// words, and costs no memory.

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
// header_bytes bytes (all of them, in a shorter file) it accepts. A kind whose header states how
// long its content is gives content_bytes, which reads that length from a fitting header: what the
// file holds after it is not read.
struct FileExpectation {
  std::uintmax_t max_bytes = 0;
  std::size_t header_bytes = 0;
  bool (*header_fits)(std::string_view header) = nullptr;
  std::uintmax_t (*content_bytes)(std::string_view header) = nullptr;
};

struct FileBytes {
  FileRefusal refusal = FileRefusal::None;
  std::vector<uint8_t> bytes;      // the whole file, or its content, when refusal is None
  std::uintmax_t bytes_after = 0;  // what the file holds after its content, unread
};

struct FileText {
  FileRefusal refusal = FileRefusal::None;
  std::string text;                // the whole file, or its content, when refusal is None
  std::uintmax_t bytes_after = 0;  // what the file holds after its content, unread
};

// Reads the file at path (file-system encoding) whole, or the content its header states, when it
// is what `expect` takes. A file whose content is larger than max_bytes is refused unread; one that
// grows past max_bytes while it is read is refused as too large.
FileBytes read_file_bytes(const std::filesystem::path& path, const FileExpectation& expect);
FileText read_file_text(const std::filesystem::path& path, const FileExpectation& expect);

// A file read a piece at a time, for a reader that finds where the file's content ends only as it
// reads: what follows that end is never read. It is opened and refused as read_file_text refuses
// (a file larger than max_bytes included), and its header is checked before anything is handed on.
class FileStream {
 public:
  FileStream(const std::filesystem::path& path, const FileExpectation& expect);
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // None while the file can be read.
  FileRefusal refusal() const { return refusal_; }
  // The file's size when it was opened.
  std::uintmax_t size() const { return size_; }
  // What the file holds after the content its header states (content_bytes), never read.
  std::uintmax_t bytes_after() const { return size_ - content_; }
  // Puts up to `count` further bytes at `at`, the header's first: how many, fewer only at the end
  // of the content. A read that fails gives 0 and the refusal CannotRead; a file that grows past
  // max_bytes while it is read gives 0 and TooLarge.
  std::size_t read(char* at, std::size_t count);
  // Appends up to `count` further bytes to `text`, as read does.
  std::size_t read(std::string& text, std::size_t count);

 private:
  int fd_ = -1;
  FileRefusal refusal_ = FileRefusal::None;
  std::uintmax_t max_bytes_ = 0;
  std::uintmax_t size_ = 0;
  // How much is read: the content, or up to the end of a file that may grow.
  std::uintmax_t content_ = 0;
  std::uintmax_t handed_on_ = 0;
  std::string header_;
};

// The refusal in a sentence for a message box, saying what the file is; empty for None and for
// NotThisKind, which each reader words itself.
std::string file_refusal_text(FileRefusal refusal);

// The warning for a file taken without what it holds after its content: "The file holds 12 bytes
// after its end, which were not read."
std::string bytes_after_end_text(std::uintmax_t bytes);

}  // namespace vellora
