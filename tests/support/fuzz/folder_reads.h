#pragma once
// Whether any file of one folder was opened (to read or to write) while this watch lived, as the
// kernel reports it (inotify): a step that opens none of them does not depend on what they hold.

#include <filesystem>

namespace vellora::fuzz {

class FolderReads {
 public:
  explicit FolderReads(const std::filesystem::path& folder);
  ~FolderReads();
  FolderReads(const FolderReads&) = delete;
  FolderReads& operator=(const FolderReads&) = delete;

  // Whether a file of the folder was opened since the watch began; also when the folder cannot be
  // watched or reports were lost, since then nothing shows that none was.
  bool any() const;

 private:
  int fd_ = -1;
};

}  // namespace vellora::fuzz
