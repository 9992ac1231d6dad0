#include "base/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "base/failure.h"

namespace vellora {

namespace {

bool write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void write_file_replacing(const std::filesystem::path& path, const std::string& bytes) {
  write_file_replacing(path, [&](const FileBytesSink& sink) { sink(bytes); });
}

void write_file_replacing(const std::filesystem::path& path,
                          const std::function<void(const FileBytesSink&)>& make) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail(kFailurePathAccess, "file cannot be created");
  std::error_code ec;
  // After a failed write the rest is made but not written: the file is refused as a whole.
  bool written = true;
  try {
    make([&](std::string_view bytes) { written = written && write_all(fd, bytes); });
  } catch (...) {
    ::close(fd);
    std::filesystem::remove(temporary, ec);
    throw;
  }
  written = written && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    std::filesystem::remove(temporary, ec);
    fail(kFailurePathAccess, "file cannot be written");
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    fail(kFailurePathAccess, "file cannot be renamed into place");
  }
}

}  // namespace vellora
