#include "base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace vellora {

namespace {

// The descriptor closed however the reading ends.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path)
      // Not blocking: opening a pipe for reading would otherwise wait for a writer that never comes.
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `count` bytes into `at`; fewer only at the end of the file. -1 when the reading fails.
ssize_t read_fully(int fd, char* at, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, at + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

template <class Bytes>
FileRefusal read_into(const std::filesystem::path& path, const FileExpectation& expect, Bytes& bytes) {
  const OpenFile file(path);
  if (file.fd() < 0) return FileRefusal::CannotOpen;
  struct stat status {};
  if (::fstat(file.fd(), &status) != 0) return FileRefusal::CannotRead;
  if (S_ISDIR(status.st_mode)) return FileRefusal::Folder;
  if (!S_ISREG(status.st_mode)) return FileRefusal::NotAFile;
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  try {
    // The header first: a file of another kind is refused whatever its size.
    if (expect.header_fits != nullptr) {
      bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(expect.header_bytes, size)));
      const ssize_t got = read_fully(file.fd(), reinterpret_cast<char*>(bytes.data()), bytes.size());
      if (got < 0) return FileRefusal::CannotRead;
      bytes.resize(static_cast<std::size_t>(got));
      const std::string_view header(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      if (!expect.header_fits(header)) return FileRefusal::NotThisKind;
    }
    if (size > expect.max_bytes) return FileRefusal::TooLarge;
    // The rest, and one byte more: a file that grew since it was measured shows it.
    std::size_t have = bytes.size();
    bytes.resize(static_cast<std::size_t>(size) + 1);
    for (;;) {
      const ssize_t got =
          read_fully(file.fd(), reinterpret_cast<char*>(bytes.data()) + have, bytes.size() - have);
      if (got < 0) return FileRefusal::CannotRead;
      have += static_cast<std::size_t>(got);
      if (have < bytes.size()) break;
      if (have > expect.max_bytes) return FileRefusal::TooLarge;
      bytes.resize(std::min<std::uintmax_t>(bytes.size() * 2, expect.max_bytes + 1));
    }
    bytes.resize(have);
  } catch (const std::bad_alloc&) {
    return FileRefusal::TooLarge;
  }
  return FileRefusal::None;
}

}  // namespace

FileBytes read_file_bytes(const std::filesystem::path& path, const FileExpectation& expect) {
  FileBytes read;
  read.refusal = read_into(path, expect, read.bytes);
  if (read.refusal != FileRefusal::None) read.bytes = {};
  return read;
}

FileText read_file_text(const std::filesystem::path& path, const FileExpectation& expect) {
  FileText read;
  read.refusal = read_into(path, expect, read.text);
  if (read.refusal != FileRefusal::None) read.text = {};
  return read;
}

std::string file_refusal_text(FileRefusal refusal) {
  switch (refusal) {
    case FileRefusal::None:
    case FileRefusal::NotThisKind:
      return {};
    case FileRefusal::CannotOpen:
      return "The file cannot be opened.";
    case FileRefusal::Folder:
      return "It is a folder, not a file.";
    case FileRefusal::NotAFile:
      return "It is not a file but a device, a pipe or a socket.";
    case FileRefusal::TooLarge:
      return "The file is larger than any the program can hold.";
    case FileRefusal::CannotRead:
      return "The file cannot be read.";
  }
  return {};
}

}  // namespace vellora
