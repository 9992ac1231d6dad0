#include "base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace vellora {

namespace {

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
FileRefusal read_into(const std::filesystem::path& path, const FileExpectation& expect, Bytes& bytes,
                      std::uintmax_t& bytes_after) {
  FileStream file(path, expect);
  if (file.refusal() != FileRefusal::None) return file.refusal();
  bytes_after = file.bytes_after();
  try {
    // The content, and one byte more: a file read whole that grew since it was measured shows it.
    std::size_t have = 0;
    bytes.resize(static_cast<std::size_t>(file.size() - file.bytes_after()) + 1);
    for (;;) {
      have += file.read(reinterpret_cast<char*>(bytes.data()) + have, bytes.size() - have);
      if (file.refusal() != FileRefusal::None) return file.refusal();
      if (have < bytes.size()) break;
      bytes.resize(std::min<std::uintmax_t>(bytes.size() * 2, expect.max_bytes + 1));
    }
    bytes.resize(have);
  } catch (const std::bad_alloc&) {
    return FileRefusal::TooLarge;
  }
  return FileRefusal::None;
}

}  // namespace

FileStream::FileStream(const std::filesystem::path& path, const FileExpectation& expect)
    // Not blocking: opening a pipe for reading would otherwise wait for a writer that never comes.
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)), max_bytes_(expect.max_bytes) {
  struct stat status {};
  if (fd_ < 0)
    refusal_ = FileRefusal::CannotOpen;
  else if (::fstat(fd_, &status) != 0)
    refusal_ = FileRefusal::CannotRead;
  else if (S_ISDIR(status.st_mode))
    refusal_ = FileRefusal::Folder;
  else if (!S_ISREG(status.st_mode))
    refusal_ = FileRefusal::NotAFile;
  if (refusal_ != FileRefusal::None) return;
  size_ = static_cast<std::uintmax_t>(status.st_size);
  content_ = size_;
  try {
    // The header first: a file of another kind is refused whatever its size.
    if (expect.header_fits != nullptr) {
      header_.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(expect.header_bytes, size_)));
      const ssize_t got = read_fully(fd_, header_.data(), header_.size());
      if (got < 0) {
        refusal_ = FileRefusal::CannotRead;
        return;
      }
      header_.resize(static_cast<std::size_t>(got));
      if (!expect.header_fits(header_)) {
        refusal_ = FileRefusal::NotThisKind;
        return;
      }
      // The content its header states, never less than the header itself.
      if (expect.content_bytes != nullptr)
        content_ = std::clamp<std::uintmax_t>(expect.content_bytes(header_), header_.size(), size_);
    }
  } catch (const std::bad_alloc&) {
    refusal_ = FileRefusal::TooLarge;
    return;
  }
  if (content_ > max_bytes_) refusal_ = FileRefusal::TooLarge;
}

FileStream::~FileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileStream::read(char* at, std::size_t count) {
  if (refusal_ != FileRefusal::None) return 0;
  std::size_t done = 0;
  if (handed_on_ < header_.size()) {
    done = std::min(count, header_.size() - static_cast<std::size_t>(handed_on_));
    std::copy_n(header_.data() + handed_on_, done, at);
  }
  // A file whose header states its content is read to that end; any other to the end of the file,
  // which may have grown since it was measured.
  const bool to_content_end = content_ < size_;
  if (to_content_end)
    count = static_cast<std::size_t>(std::min<std::uintmax_t>(count, content_ - handed_on_));
  if (done < count) {
    const ssize_t got = read_fully(fd_, at + done, count - done);
    if (got < 0) {
      refusal_ = FileRefusal::CannotRead;
      return 0;
    }
    done += static_cast<std::size_t>(got);
  }
  handed_on_ += done;
  if (handed_on_ > max_bytes_) {
    refusal_ = FileRefusal::TooLarge;
    return 0;
  }
  return done;
}

std::size_t FileStream::read(std::string& text, std::size_t count) {
  // Room is made for what the file held when it was opened, not for the whole piece asked for: a
  // small file read in large pieces would otherwise have its text grown, and cleared, to twice the
  // piece to find its end. Past that, a file that may have grown since is read a page at a time.
  constexpr std::size_t kBeyondTheSize = 4096;
  const std::uintmax_t held = (content_ < size_ ? content_ : size_) - std::min(handed_on_, size_);
  count = static_cast<std::size_t>(
      std::min<std::uintmax_t>(count, std::max<std::uintmax_t>(held, kBeyondTheSize)));
  const std::size_t start = text.size();
  text.resize(start + count);
  const std::size_t got = read(text.data() + start, count);
  text.resize(start + got);
  return got;
}

FileBytes read_file_bytes(const std::filesystem::path& path, const FileExpectation& expect) {
  FileBytes read;
  read.refusal = read_into(path, expect, read.bytes, read.bytes_after);
  if (read.refusal != FileRefusal::None) read = {.refusal = read.refusal};
  return read;
}

FileText read_file_text(const std::filesystem::path& path, const FileExpectation& expect) {
  FileText read;
  read.refusal = read_into(path, expect, read.text, read.bytes_after);
  if (read.refusal != FileRefusal::None) read = {.refusal = read.refusal};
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

std::string bytes_after_end_text(std::uintmax_t bytes) {
  return "The file holds " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") +
         " after its end, which " + (bytes == 1 ? "was" : "were") + " not read.";
}

}  // namespace vellora
