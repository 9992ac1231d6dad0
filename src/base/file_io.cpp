#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>

#include "base/failure.h"

namespace vellora {

namespace {

[[noreturn]] void fail_saving(int error) { fail(kFailurePathAccess, save_failure_cause(error)); }

// 0, or the error number of the write that failed.
int write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Only the superuser may give a file away; anyone may give it a group of their own. Where neither
// is allowed, the file becomes the user's. Whether it kept its owner.
bool keep_owner(int fd, const struct stat& old) {
  return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target) : target_(target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // A name the folder cannot hold is refused before anything is written.
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest > 0 && target.filename().native().size() > static_cast<size_t>(longest))
    fail_saving(ENAMETOOLONG);
  // A dot (hidden), the program's name and random letters: short enough for any file system,
  // whatever the target's name.
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
    std::string name = ".vellora-";
    for (int i = 0; i < 8; ++i) name += kLetters[letter(random)];
    path_ = folder / name;
    // The mode before the mask, as any new document gets; O_EXCL never opens a file that is there.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) fail_saving(errno);
  }
  if (fd_ < 0) fail_saving(EEXIST);
  // A file replaced keeps its owner where it may, and its permissions.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) keep_owner(fd_, old);
    ::fchmod(fd_, old.st_mode & 07777);
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_) ::unlink(path_.c_str());
}

void FileReplacement::write(std::string_view bytes) {
  if (error_ == 0) error_ = write_all(fd_, bytes);
}

void FileReplacement::put_in_place() {
  // What another writer wrote into the file by its name is made safe on the disk too.
  if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
  const int closed = ::close(fd_);
  fd_ = -1;
  if (error_ == 0 && closed != 0) error_ = errno;
  if (error_ == 0 && ::rename(path_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_ != 0) fail_saving(error_);
  placed_ = true;
}

void write_file_replacing(const std::filesystem::path& path, const std::string& bytes) {
  write_file_replacing(path, [&](const FileBytesSink& sink) { sink(bytes); });
}

void write_file_replacing(const std::filesystem::path& path,
                          const std::function<void(const FileBytesSink&)>& make) {
  FileReplacement file(path);
  make([&](std::string_view bytes) { file.write(bytes); });
  file.put_in_place();
}

std::string save_failure_cause(int error_number) {
  switch (error_number) {
    case ENAMETOOLONG:
      return "The name is longer than the file system allows";
    case EROFS:
      return "The folder is on a read-only disk";
    case ENOSPC:
      return "The disk is full";
    case EDQUOT:
      return "The disk space allowed to the user is used up";
    case EFBIG:
      return "The file would be larger than the system allows";
    case EACCES:
    case EPERM:
      return "There is no permission to write the file in that folder";
    case ENOENT:
      return "The folder does not exist";
    case ENOTDIR:
      return "A part of the path is not a folder";
    case EISDIR:
      return "A folder of that name is there";
    case ELOOP:
      return "The path holds too many symbolic links";
    case EIO:
      return "The disk could not be written (input/output error)";
    case EMFILE:
    case ENFILE:
      return "Too many files are open";
    case EBUSY:
    case ETXTBSY:
      return "The file is in use";
    default:
      return std::strerror(error_number);
  }
}

}  // namespace vellora
