#pragma once
// Whole-file replacing: a save writes a new file beside the file it replaces and renames it over
// that file. A failure mid-way leaves the old file as it was and no new file behind. The new file
// has a hidden name of the program's own made from the replaced file's (".NAME.vellora-save",
// shortened with a digest where the folder cannot hold so long a name), the same at every save of
// that file. Whatever stands under that name when a save begins is taken for what an interrupted
// save (a killed program, a lost power) left, and is removed (a file, a link, anything but a
// folder); a folder of that name, or a new file another save of the same file holds, fails the save
// instead. The file replaced and that one name are all a save touches: no other file of the folder,
// whatever its name. A save onto a symbolic link replaces the file the link names, in that file's
// folder, and the link stays as it is; a link to a device, a pipe or a socket is replaced itself,
// as such a thing named directly is, so that no save ever writes into one. (Reading is
// base/file_bytes.h.)

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vellora {

// Creates or replaces the file with these bytes. A file replaced keeps its permissions; a new
// one gets those the user's file creation mask gives. Failure 75 (path/file access error) when
// the file cannot be written in its place (a folder there, a loop of links, another save of the
// same file under way, a file that is read-only: by its mode for anyone, the superuser too, or for
// this user), its detail the cause in words (save_failure_cause, or "The file is read-only"); the
// target is then untouched.
void write_file_replacing(const std::filesystem::path& path, const std::string& bytes);

// Takes the bytes of a file as they are made, in order.
using FileBytesSink = std::function<void(std::string_view)>;

// The same for a file made piece by piece, so that a large file is never held whole: `make`
// hands its bytes to the sink. When `make` throws, the new file goes, the target is untouched
// and the exception passes on.
void write_file_replacing(const std::filesystem::path& path,
                          const std::function<void(const FileBytesSink&)>& make);

// The new file of a save, for a writer that makes it by itself, by its name (the printing of a
// PDF file): made beside the target as write_file_replacing makes its own, failure 75 with the
// cause when it cannot be made. The new file goes when the replacement does, unless it was put
// in place.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The new file, which a writer may open by this name and write.
  const std::filesystem::path& path() const { return path_; }
  // The new file held open, until it is put in place.
  int descriptor() const { return fd_; }
  // Writes bytes at the end of what this replacement wrote; after a failed write the rest is not
  // written, and put_in_place fails.
  void write(std::string_view bytes);
  // Renames the new file over the target once it is safe on the disk; failure 75 with the cause,
  // the target then untouched.
  void put_in_place();

 private:
  // Whether the new file's name still names the file this replacement made, which another save of
  // the same file may have taken away as a leftover.
  bool holds_its_name() const;

  // The file replaced: the target, or the file its links name.
  std::filesystem::path target_;
  std::filesystem::path path_;
  // The new file's identity on the disk.
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  int fd_ = -1;
  int error_ = 0;
  bool placed_ = false;
};

// Why a file could not be saved, as a sentence for the user without its full stop, from the
// error number the system gave ("The disk is full").
std::string save_failure_cause(int error_number);

}  // namespace vellora
