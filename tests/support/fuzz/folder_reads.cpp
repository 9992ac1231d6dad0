/*
 * Puts an inotify watch on a folder and answers from whether a single non-blocking read finds any
 * report, an overflow included.
 */
#include "support/fuzz/folder_reads.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace vellora::fuzz {

FolderReads::FolderReads(const std::filesystem::path& folder) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FolderReads::~FolderReads() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderReads::any() const {
  if (fd_ < 0) return true;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    // Reading takes reports off the queue, so a second call may answer false after a true one.
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // EAGAIN: nothing was reported.
    return n > 0;
  }
}

}  // namespace vellora::fuzz
