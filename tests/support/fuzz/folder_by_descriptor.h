#pragma once
// A fresh temporary folder named by a path that is the same text on every run and every machine:
// the folder is held open on a descriptor of a fixed number and named through /proc/self/fd. The
// paths a fuzz target's program meets (its folder, its inputs, the score it opens) then do not
// depend on where the temporary folders or the repository lie: a path's characters and length
// reach what the program covers (a caption, a message, a braille line), and a fixed seed must run
// the same inputs on every machine. Where the descriptor cannot be had, the folder's own path.

#include <filesystem>

#include "support/temp_folder.h"

namespace vellora::fuzz {

class FolderByDescriptor {
 public:
  FolderByDescriptor();
  ~FolderByDescriptor();
  FolderByDescriptor(const FolderByDescriptor&) = delete;
  FolderByDescriptor& operator=(const FolderByDescriptor&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  test::TempFolder folder_;
  std::filesystem::path path_;
  bool held_ = false;
};

}  // namespace vellora::fuzz
