#include "base/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/failure.h"

namespace vellora {

namespace {

[[noreturn]] void fail_saving(int error) { fail(kFailurePathAccess, save_failure_cause(error)); }

constexpr const char* kReadOnlyFile = "The file is read-only";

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

// The most symbolic links the system follows in one path: a longer chain is a loop.
constexpr int kMostLinks = 40;

// The file a save of `target` replaces: where the chain of symbolic links `target` starts leads, a
// link's relative target read from the link's own folder. A link stays a link, and the file it
// names gets the work; a dangling link's file is made. A chain that ends at a device, a pipe or a
// socket is not followed: the save replaces the link itself, as it replaces such a thing named
// directly, and never writes into a device or takes its place. A loop fails before anything is
// written.
std::filesystem::path linked_file(const std::filesystem::path& target) {
  std::filesystem::path at = target;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0) return at;
    if (!S_ISLNK(status.st_mode)) return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) ? at : target;
    if (links == kMostLinks) fail_saving(ELOOP);
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) fail_saving(error.value());
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
}

// The ending of the new file's name: the program's own, which no document of the user's has.
constexpr std::string_view kNewFileEnding = ".vellora-save";

// A digest of a name, the same on every run and machine (64-bit FNV-1a).
uint64_t name_digest(std::string_view name) {
  uint64_t digest = 14695981039346656037ULL;
  for (const char c : name) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return digest;
}

// The hidden name of the new file of a save of the file `name`: the same for every save of that
// file, so that a save takes away what an interrupted one left. Where the name would grow too
// long for the folder, a shortened one and the digest of the whole name stand for it.
std::string new_file_name(const std::string& name, long longest) {
  std::string whole = "." + name + std::string(kNewFileEnding);
  if (longest <= 0 || whole.size() <= static_cast<size_t>(longest)) return whole;
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(name_digest(name)));
  const std::string tail = "~" + std::string(digest) + std::string(kNewFileEnding);
  const size_t room =
      static_cast<size_t>(longest) > tail.size() + 1 ? static_cast<size_t>(longest) - 1 - tail.size() : 0;
  size_t kept = std::min(name.size(), room);
  // Cut between characters, never inside one of UTF-8.
  while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return "." + name.substr(0, kept) + tail;
}

// The error of a failed lock that another holder of the lock gave.
bool held_elsewhere(int error) { return error == EWOULDBLOCK || error == EAGAIN; }

// Takes away what is left under the new file's name: the new file of an interrupted save of the
// same file (or a link, or anything else that is no folder). A save of the same file under way
// elsewhere holds its new file locked, and fails this one as the file in use; a folder of the
// name is told as such.
void take_away_leftover(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return;
  if (S_ISDIR(status.st_mode))
    fail(kFailurePathAccess,
         "A folder named " + path.filename().string() + " stands where the save makes its new file");
  if (S_ISREG(status.st_mode)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && held_elsewhere(errno);
      ::close(fd);
      if (busy) fail_saving(EBUSY);
    }
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail_saving(errno);
}

// Whether a file is read-only: no one may write it by its mode, or this user may not. Renaming the
// new file over it would replace it whatever its permissions say (only the folder's count), and
// make it the saving user's. The superuser may write any file: its mode alone says what the file's
// owner made read-only.
bool read_only(const std::filesystem::path& file, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EPERM;
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target) : target_(linked_file(target)) {
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  // A name the folder cannot hold is refused before anything is written.
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest > 0 && target_.filename().native().size() > static_cast<size_t>(longest))
    fail_saving(ENAMETOOLONG);
  // A folder keeps its place, whether named or reached through a link, and nothing is written.
  struct stat there {};
  if (::lstat(target_.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) fail_saving(EISDIR);
  // A read-only file keeps its place, its bytes and its owner.
  if (S_ISREG(there.st_mode) && read_only(target_, there)) fail(kFailurePathAccess, kReadOnlyFile);
  path_ = folder / new_file_name(target_.filename().native(), longest);
  // The mode before the mask, as any new document gets; O_EXCL never opens a file that is there.
  // What an interrupted save left goes first.
  for (int attempt = 0; attempt < 2 && fd_ < 0; ++attempt) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) fail_saving(errno);
    if (fd_ < 0 && attempt == 0) take_away_leftover(path_);
  }
  // Another save of the same file made its own new file between the two.
  if (fd_ < 0) fail_saving(EBUSY);
  // Held locked while it is made, so that another save of the same file leaves it alone; the lock
  // goes with the descriptor.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && held_elsewhere(errno)) {
    // Another save took it for a leftover and takes it away: it is not this one's to remove.
    ::close(fd_);
    fail_saving(EBUSY);
  }
  struct stat made {};
  if (::fstat(fd_, &made) == 0) {
    device_ = made.st_dev;
    inode_ = made.st_ino;
  }
  // A file replaced keeps its owner where it may, and its permissions.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) keep_owner(fd_, old);
    ::fchmod(fd_, old.st_mode & 07777);
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_ && holds_its_name()) ::unlink(path_.c_str());
}

bool FileReplacement::holds_its_name() const {
  struct stat named {};
  return ::lstat(path_.c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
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
  // The new file is still this save's: another save of the same file has not put its own there.
  if (error_ == 0 && !holds_its_name()) error_ = EBUSY;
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
